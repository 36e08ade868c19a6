// Start-up: from starting the program to its launcher painted on the screen,
// under a private Xvfb, against bench_etiqueta (one label, built the same way):
// at most 1.6 times. The window counts as painted when a pixel of it is no
// longer the black of the empty screen. Also prints each program's peak memory
// until then. Run from the build folder: bench/bench_arranque (the program is
// runtime/generador-gml, started in runtime/ where its templates are).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <thread>

#include "Medida.h"

namespace {

using namespace std::chrono;

struct Arranque {
    double segundos = 0;
    long picoKb = 0;
};

// Whether a pixel of the window is painted (not the black screen behind it).
bool pintada(Display* d, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 4 || a.height < 4) return false;
    const int puntos[][2] = {{2, 2}, {a.width / 2, a.height / 2}, {a.width - 3, a.height - 3}};
    for (const auto& p : puntos) {
        XImage* img = XGetImage(d, w, p[0], p[1], 1, 1, AllPlanes, ZPixmap);
        if (!img) continue;
        const unsigned long v = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        if (v != 0) return true;
    }
    return false;
}

std::optional<Arranque> arranca(const std::string& pantalla, const std::string& programa, const std::string& carpeta) {
    Display* d = XOpenDisplay(pantalla.c_str());
    if (!d) return std::nullopt;
    const Window raiz = DefaultRootWindow(d);
    XSelectInput(d, raiz, SubstructureNotifyMask);
    XSync(d, False);
    const auto inicio = steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        setenv("DISPLAY", pantalla.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (chdir(carpeta.c_str()) != 0) _exit(127);
        execl(programa.c_str(), programa.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Arranque> r;
    Window ventana = 0;
    while (steady_clock::now() - inicio < seconds(20)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect) ventana = e.xmap.window;
        }
        if (ventana && pintada(d, ventana)) {
            r = Arranque{duration<double>(steady_clock::now() - inicio).count(), 0};
            break;
        }
        std::this_thread::sleep_for(microseconds(200));
    }
    kill(pid, SIGTERM);
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    if (r) r->picoKb = uso.ru_maxrss;
    XCloseDisplay(d);
    return r;
}

struct Serie {
    double segundos = 0;
    long picoKb = 0;
};

std::optional<Serie> mide(const std::string& pantalla, const std::string& programa, const std::string& carpeta) {
    arranca(pantalla, programa, carpeta);  // warms the disk cache
    std::vector<double> t;
    Serie s;
    for (int i = 0; i < std::max(bench::repeticiones(), 7); ++i) {
        // A run that sees no window (the display busy with another client) is tried again, twice at most.
        auto a = arranca(pantalla, programa, carpeta);
        for (int intento = 0; !a && intento < 2; ++intento) a = arranca(pantalla, programa, carpeta);
        if (!a) return std::nullopt;
        t.push_back(a->segundos);
        s.picoKb = std::max(s.picoKb, a->picoKb);
    }
    s.segundos = bench::mediana(t);
    return s;
}

}  // namespace

int main() {
    std::error_code ec;
    const auto aqui = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::string runtime = (aqui.parent_path() / "runtime").string();
    const std::string programa = runtime + "/generador-gml", etiqueta = (aqui / "bench_etiqueta").string();

    // Xvfb picks a free display itself and writes its number down the pipe
    // (other programs on the machine may hold any fixed one).
    int tubo[2];
    if (pipe(tubo) != 0) return 1;
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        close(tubo[0]);
        const std::string fd = std::to_string(tubo[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    std::string numero;
    char c;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') numero += c;
    close(tubo[0]);
    const std::string pantalla = ":" + numero;
    Display* d = numero.empty() ? nullptr : XOpenDisplay(pantalla.c_str());
    if (!d) {
        std::printf("No se ha podido abrir Xvfb.\n");
        kill(xvfb, SIGTERM);
        return 1;
    }
    XCloseDisplay(d);

    const auto ref = mide(pantalla, etiqueta, runtime);
    const auto prog = mide(pantalla, programa, runtime);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (!ref || !prog) {
        std::printf("La ventana de %s no se ha pintado en 20 s.\n", !ref ? etiqueta.c_str() : programa.c_str());
        return 1;
    }
    const double r = prog->segundos / ref->segundos;
    std::printf("Arranque hasta la primera ventana pintada (Xvfb), medianas\n");
    std::printf("  etiqueta sola  %7.1f ms, pico %.1f MB\n", ref->segundos * 1000, ref->picoKb / 1024.0);
    std::printf("  generador-gml  %7.1f ms, pico %.1f MB\n", prog->segundos * 1000, prog->picoKb / 1024.0);
    std::printf("  %.2f veces (como mucho 1.6): %s\n", r, bench::veredicto(r <= 1.6));
    return 0;
}
