#pragma once
// What the benchmarks of the batch tool and of the core share: wall time and
// peak memory of a child process, medians of several runs, the table of sizes
// that double and the verdict of each goal, printed as "CUMPLE" or "NO CUMPLE".
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// Runs per measure; the median is reported.
inline int repeticiones() {
    if (const char* r = std::getenv("GML_BENCH_REPETICIONES")) return std::max(5, std::atoi(r));
    return 5;
}

// A single run longer than this (seconds) stops the series it belongs to: the
// larger sizes would take too long, and the goal is already missed.
inline double tope() {
    if (const char* t = std::getenv("GML_BENCH_TOPE")) return std::atof(t);
    return 30;
}

inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Proceso {
    double segundos = 0;
    long picoKb = 0;  // peak resident memory of the child
    int estado = 0;   // exit status
};

// Runs `orden` with its standard output sent to `salida` and its standard
// error to /dev/null; measures its wall time and its peak memory.
inline Proceso ejecuta(const std::vector<std::string>& orden, const std::string& salida = "/dev/null") {
    std::vector<char*> argv;
    for (const auto& a : orden) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Proceso p;
    if (posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&acciones);
        p.estado = -1;
        return p;
    }
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    p.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    p.picoKb = uso.ru_maxrss;
    p.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    posix_spawn_file_actions_destroy(&acciones);
    return p;
}

// Median time and largest peak of `repeticiones()` runs; nothing when a run
// fails or the first run already passes the limit (then after that run only).
struct Medida {
    double segundos = 0;
    long picoKb = 0;
    bool completa = true;  // false: stopped at the limit after one run
};

inline std::optional<Medida> mideProceso(const std::vector<std::string>& orden, const std::string& salida = "/dev/null") {
    std::vector<double> t;
    Medida m;
    for (int i = 0; i < repeticiones(); ++i) {
        const Proceso p = ejecuta(orden, salida);
        if (p.estado != 0) {
            std::fprintf(stderr, "Ha fallado (salida %d):", p.estado);
            for (const auto& a : orden) std::fprintf(stderr, " %s", a.c_str());
            std::fprintf(stderr, "\n");
            return std::nullopt;
        }
        t.push_back(p.segundos);
        m.picoKb = std::max(m.picoKb, p.picoKb);
        if (i == 0 && p.segundos > tope()) {
            m.completa = false;
            break;
        }
    }
    m.segundos = mediana(t);
    return m;
}

// The same for a piece of work inside this process.
inline Medida mideFuncion(const std::function<void()>& trabajo) {
    std::vector<double> t;
    Medida m;
    for (int i = 0; i < repeticiones(); ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        trabajo();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        if (i == 0 && t.back() > tope()) {
            m.completa = false;
            break;
        }
    }
    m.segundos = mediana(t);
    return m;
}

inline const char* veredicto(bool cumple) { return cumple ? "CUMPLE" : "NO CUMPLE"; }

// One series of sizes that double: each size's median, and the ratio of each
// to the one before it, which must stay at or below `limite`.
class Duplicaciones {
public:
    Duplicaciones(std::string nombre, double limite = 2.2) : nombre_(std::move(nombre)), limite_(limite) {}

    // Returns false when the series should stop (the run passed the limit).
    bool anade(long tamano, const Medida& m) {
        filas_.push_back({tamano, m});
        return m.completa;
    }
    void falla(long tamano) { fallos_.push_back(tamano); }

    // Prints the table and the verdict; returns whether the goal is met.
    bool informa() const {
        std::printf("\n%s (cada duplicación, como mucho %.1f veces la anterior)\n", nombre_.c_str(), limite_);
        std::printf("  %10s %12s %10s %s\n", "tamaño", "mediana ms", "razón", "");
        bool cumple = fallos_.empty() && !filas_.empty();
        double peor = 0;
        for (std::size_t i = 0; i < filas_.size(); ++i) {
            const auto& [n, m] = filas_[i];
            std::printf("  %10ld %12.1f", n, m.segundos * 1000);
            if (i > 0) {
                const double r = m.segundos / filas_[i - 1].second.segundos;
                peor = std::max(peor, r);
                std::printf(" %10.2f", r);
                if (r > limite_) cumple = false;
            } else {
                std::printf(" %10s", "-");
            }
            if (!m.completa) {
                std::printf("  (una sola ejecución: pasa de %.0f s; la serie se detiene)", tope());
                cumple = false;
            }
            std::printf("\n");
        }
        for (long n : fallos_) std::printf("  %10ld ha fallado\n", n);
        std::printf("  peor razón %.2f: %s\n", peor, veredicto(cumple));
        return cumple;
    }

private:
    std::string nombre_;
    double limite_;
    std::vector<std::pair<long, Medida>> filas_;
    std::vector<long> fallos_;
};

// The batch tool: GML_CLI, or the one built beside this benchmark.
inline std::string herramienta() {
    if (const char* c = std::getenv("GML_CLI")) return c;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "runtime" / "generador-gml-cli").string();
}

// The folder of the templates: beside the batch tool.
inline std::string carpetaPlantillas() { return fs::path(herramienta()).parent_path().string(); }

// A scratch folder, removed at the end.
class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const std::string& nombre)
        : ruta_(fs::temp_directory_path() / (nombre + "_" + std::to_string(getpid()))) {
        fs::remove_all(ruta_);
        fs::create_directories(ruta_);
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        fs::remove_all(ruta_, ec);
    }
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

private:
    fs::path ruta_;
};

inline long tamanoKb(const std::string& ruta) {
    std::error_code ec;
    const auto n = fs::file_size(ruta, ec);
    return ec ? 0 : static_cast<long>((n + 1023) / 1024);
}

}  // namespace bench
