#pragma once
// The cadastre's services played by a local server (servidor_catastro.py) on
// 127.0.0.1 at a free port, started and stopped by the test, which sees every
// request it got. `apunta` points the program at it through GML_CATASTRO.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace prueba {

class ServidorCatastro {
public:
    ServidorCatastro() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "gml_catastro_XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) throw std::runtime_error("no se pudo crear " + plantilla);
        carpeta_ = plantilla;
        const std::string guion = std::string(GML_SOURCE_DIR) + "/tests/support/servidor_catastro.py";
        const std::string muestras = std::string(GML_SHARED_DIR) + "/samples";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("python3", "python3", guion.c_str(), carpeta_.c_str(), muestras.c_str(), (char*)nullptr);
            ::_exit(127);
        }
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!std::filesystem::exists(carpeta_ / "puerto")) {
            if (std::chrono::steady_clock::now() > fin) throw std::runtime_error("el servidor de pruebas no arranca");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream(carpeta_ / "puerto") >> puerto_;
    }
    ~ServidorCatastro() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code e;
        std::filesystem::remove_all(carpeta_, e);
    }
    ServidorCatastro(const ServidorCatastro&) = delete;
    ServidorCatastro& operator=(const ServidorCatastro&) = delete;

    int puerto() const { return puerto_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

    // The requests since the last `olvida`, path and query each, in order.
    std::vector<std::string> peticiones() const {
        std::vector<std::string> r;
        std::ifstream f(carpeta_ / "peticiones");
        for (std::string l; std::getline(f, l);) r.push_back(l);
        return r;
    }
    void olvida() const {
        std::ofstream(carpeta_ / "peticiones.agentes", std::ios::trunc);
        std::ofstream(carpeta_ / "peticiones", std::ios::trunc);
    }
    // The User-Agent of each of those requests.
    std::vector<std::string> agentes() const {
        std::vector<std::string> r;
        std::ifstream f(carpeta_ / "peticiones.agentes");
        for (std::string l; std::getline(f, l);) r.push_back(l);
        return r;
    }
    // The requests once `n` have arrived (or after two seconds): for a request
    // the program gave up before the server answered, which the server may
    // not have noted yet.
    std::vector<std::string> peticionesLlegadas(std::size_t n) const {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::vector<std::string> r = peticiones();
        while (r.size() < n && std::chrono::steady_clock::now() < fin) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            r = peticiones();
        }
        return r;
    }

    // GML_CATASTRO at this server (`esquema` "https" for a TLS failure), the
    // default wait, no proxy in the way.
    void apunta(const std::string& esquema = "http") const {
        ::setenv("GML_CATASTRO", (esquema + "://127.0.0.1:" + std::to_string(puerto_)).c_str(), 1);
        ::unsetenv("GML_CATASTRO_ESPERA");
        for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
    }

    // A port of 127.0.0.1 nobody listens at (taken, then let go).
    static int puertoCerrado() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    std::filesystem::path carpeta_;
    pid_t pid_ = -1;
    int puerto_ = 0;
};

}  // namespace prueba
