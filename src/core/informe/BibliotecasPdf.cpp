/*
 * Fills one process-wide table of function pointers for cairo, Pango, PangoCairo and GObject with
 * dlopen and dlsym. The function lists of the header drive both the table's fields and the
 * lookups, so a name added there is declared and resolved together. The first call of cairoPango
 * does the work, and later calls return the same table or throw the same stored message again.
 */
#include "informe/BibliotecasPdf.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "app/Errores.h"

namespace gml::informe {

namespace {

// Opens a library by the name it was built against; kept open for the run.
class Biblioteca {
public:
    Biblioteca(const char* nombre, const char* soname) : nombre_(nombre), soname_(soname) {
        handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            // dlerror clears its message when read and may return null, so it is called once and
            // tested before it becomes a std::string.
            const char* motivo = ::dlerror();
            falla(motivo ? motivo : "");
        }
    }
    template <typename F>
    void busca(F& destino, const char* funcion) {
        void* p = ::dlsym(handle_, funcion);
        if (!p) falla(std::string("falta la función ") + funcion);
        destino = reinterpret_cast<F>(p);
    }

private:
    [[noreturn]] void falla(const std::string& motivo) {
        throw Error("Error. No se ha podido abrir la biblioteca " + nombre_ + " (" + soname_ +
                    "), que el programa usa para escribir el informe en PDF: " + motivo + ". Instale el paquete de " +
                    nombre_ + " o reinstale el programa.");
    }
    std::string nombre_, soname_;
    // Never passed to dlclose: the pointers kept in the table outlive this object and need the
    // library mapped.
    void* handle_ = nullptr;
};

}  // namespace

// The generic lambda lets busca deduce each field's own pointer type. GML_BUSCA calls whatever is
// named busca in its scope, hence one block per library.
#define GML_BUSCA_EN(b) [&](auto& campo, const char* nombre) { b.busca(campo, nombre); }
#define GML_BUSCA(f) busca(api.f, #f);

const ApiPdf& cairoPango() {
    static std::once_flag una;
    static ApiPdf api;
    static std::string error;
    std::call_once(una, [] {
        try {
            Biblioteca gobject("GObject", GML_SONAME_GOBJECT);
            Biblioteca cairo("cairo", GML_SONAME_CAIRO);
            Biblioteca pango("Pango", GML_SONAME_PANGO);
            Biblioteca pangocairo("PangoCairo", GML_SONAME_PANGOCAIRO);
            {
                auto busca = GML_BUSCA_EN(cairo);
                GML_FUNCIONES_CAIRO(GML_BUSCA)
            }
            {
                auto busca = GML_BUSCA_EN(pango);
                GML_FUNCIONES_PANGO(GML_BUSCA)
            }
            {
                auto busca = GML_BUSCA_EN(pangocairo);
                GML_FUNCIONES_PANGOCAIRO(GML_BUSCA)
            }
            {
                auto busca = GML_BUSCA_EN(gobject);
                GML_FUNCIONES_GOBJECT(GML_BUSCA)
            }
        } catch (const Error& e) {
            // Caught inside the lambda because an exception leaving call_once would keep the flag
            // unset and repeat the opening on the next call.
            error = e.what();
        }
    });
    if (!error.empty()) throw Error(error);
    return api;
}

#undef GML_BUSCA
#undef GML_BUSCA_EN

}  // namespace gml::informe
