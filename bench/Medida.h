#pragma once
// What the benchmarks of the batch tool and of the core share: wall time and
// peak memory of a child process, medians of several runs, the table of sizes
// that double and the verdict of each goal, printed as "CUMPLE" or "NO CUMPLE".
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <time.h>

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

// The peak memory of a program must be its own. A process started straight
// from this one counts this process's peak as its own (at exec the kernel keeps
// the larger of the peak before and after it, and before exec a spawned child
// runs on this process's memory). So each program is run by a small copy of
// this benchmark, the "medidor", which forks it, waits for it and writes its
// wall time, peak and exit status to the pipe named by GML_BENCH_MEDIDOR. The
// program's own peak then includes at most the medidor's few megabytes.
inline constexpr const char* variableMedidor = "GML_BENCH_MEDIDOR";

// In the medidor (before main): runs the command line after its own name, reports and ends.
inline bool atiendeMedidor() {
    const char* tubo = std::getenv(variableMedidor);
    if (!tubo) return false;
    const int fd = std::atoi(tubo);
    unsetenv(variableMedidor);
    std::FILE* f = std::fopen("/proc/self/cmdline", "rb");
    std::string linea;
    for (int c; f && (c = std::fgetc(f)) != EOF;) linea += static_cast<char>(c);
    if (f) std::fclose(f);
    std::vector<char*> argv;
    for (std::size_t i = linea.find('\0') + 1; i < linea.size(); i = linea.find('\0', i) + 1) argv.push_back(&linea[i]);
    argv.push_back(nullptr);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t pid = argv.size() > 1 ? fork() : -1;
    if (pid == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int estado = 0;
    rusage uso{};
    if (pid > 0) wait4(pid, &estado, 0, &uso);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const double cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                       static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    dprintf(fd, "%.9f %ld %d %.9f\n", segundos, uso.ru_maxrss, pid > 0 && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1,
            cpu);
    _exit(0);
}
inline const bool esMedidor = atiendeMedidor();

struct Proceso {
    double segundos = 0;
    long picoKb = 0;  // peak resident memory of the child
    int estado = 0;   // exit status
    double cpu = 0;   // processor time, user and system
};

// Runs `orden` with its standard output sent to `salida` and its standard
// error to /dev/null; measures its wall time and its peak memory.
inline Proceso ejecuta(const std::vector<std::string>& orden, const std::string& salida = "/dev/null") {
    Proceso p;
    p.estado = -1;
    int tubo[2];
    if (pipe(tubo) != 0) return p;
    std::error_code ec;
    const std::string yo = fs::read_symlink("/proc/self/exe", ec).string();
    std::vector<char*> argv{const_cast<char*>(yo.c_str())};
    for (const auto& a : orden) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> entorno{std::string(variableMedidor) + "=" + std::to_string(tubo[1])};
    for (char** e = environ; *e; ++e) entorno.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    pid_t pid = 0;
    const bool lanzado = posix_spawn(&pid, yo.c_str(), &acciones, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    if (lanzado) {
        std::string respuesta;
        char b[128];
        for (ssize_t n; (n = read(tubo[0], b, sizeof b)) > 0;) respuesta.append(b, static_cast<std::size_t>(n));
        int estado = 0;
        waitpid(pid, &estado, 0);
        if (std::sscanf(respuesta.c_str(), "%lf %ld %d %lf", &p.segundos, &p.picoKb, &p.estado, &p.cpu) != 4)
            p.estado = -1;
    }
    close(tubo[0]);
    return p;
}

// Median time and largest peak of `repeticiones()` runs; nothing when a run
// fails or the first run already passes the limit (then after that run only).
struct Medida {
    double segundos = 0;
    double cpu = 0;  // median processor time (user and system)
    long picoKb = 0;
    bool completa = true;  // false: stopped at the limit after one run
};

inline std::optional<Medida> mideProceso(const std::vector<std::string>& orden, const std::string& salida = "/dev/null") {
    std::vector<double> t, c;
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
        c.push_back(p.cpu);
        m.picoKb = std::max(m.picoKb, p.picoKb);
        if (i == 0 && p.segundos > tope()) {
            m.completa = false;
            break;
        }
    }
    m.segundos = mediana(t);
    m.cpu = mediana(c);
    return m;
}

// The processor time of this process so far (user and system), in seconds.
inline double tiempoCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The same for a piece of work inside this process. Short work is repeated
// until it has taken a quarter of a second (at most 100 runs), so that the
// median of a few milliseconds is not one moment of a busy machine.
inline Medida mideFuncion(const std::function<void()>& trabajo) {
    std::vector<double> t, c;
    Medida m;
    double total = 0;
    for (int i = 0; i < repeticiones() || (total < 0.25 && i < 100); ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        const double cpu = tiempoCpu();
        trabajo();
        c.push_back(tiempoCpu() - cpu);
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        total += t.back();
        if (i == 0 && t.back() > tope()) {
            m.completa = false;
            break;
        }
    }
    m.segundos = mediana(t);
    m.cpu = mediana(c);
    return m;
}

inline const char* veredicto(bool cumple) { return cumple ? "CUMPLE" : "NO CUMPLE"; }

// One series of sizes that double: each size's median, and the ratio of each
// to the one before it, which must stay at or below `limite`. With `porCpu`
// the ratio is that of the processor times, which other programs running on
// the same machine do not change (the wall time is shown beside it).
class Duplicaciones {
public:
    Duplicaciones(std::string nombre, double limite = 2.2, bool porCpu = false)
        : nombre_(std::move(nombre)), limite_(limite), porCpu_(porCpu) {}

    // Returns false when the series should stop (the run passed the limit).
    bool anade(long tamano, const Medida& m) {
        filas_.push_back({tamano, m});
        return m.completa;
    }
    void falla(long tamano) { fallos_.push_back(tamano); }

    // Prints the table and the verdict; returns whether the goal is met.
    bool informa() const {
        std::printf("\n%s (cada duplicación, como mucho %.1f veces la anterior)\n", nombre_.c_str(), limite_);
        if (porCpu_)
            std::printf("  %10s %12s %12s %10s\n", "tamaño", "mediana ms", "CPU ms", "razón CPU");
        else
            std::printf("  %10s %12s %10s %s\n", "tamaño", "mediana ms", "razón", "");
        bool cumple = fallos_.empty() && !filas_.empty();
        double peor = 0;
        for (std::size_t i = 0; i < filas_.size(); ++i) {
            const auto& [n, m] = filas_[i];
            std::printf("  %10ld %12.1f", n, m.segundos * 1000);
            if (porCpu_) std::printf(" %12.1f", m.cpu * 1000);
            if (i > 0) {
                const Medida& antes = filas_[i - 1].second;
                const double r = porCpu_ ? m.cpu / antes.cpu : m.segundos / antes.segundos;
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
    bool porCpu_;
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
