/*
 * Binds GEOS, PROJ and libxml2 at run time. Each accessor passes carga a lambda that opens one
 * library and fills its table from the header's function list. The first call does the work under
 * a once flag; later calls return the same table or throw the stored message.
 */
#include "validacion/Bibliotecas.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "app/Errores.h"

namespace gml::validacion {

namespace {

// Opens a library by the name it was built against and looks up its functions.
class Biblioteca {
public:
    Biblioteca(const char* nombre, const char* soname, const char* para) : nombre_(nombre), soname_(soname), para_(para) {
        // RTLD_NOW makes unresolved symbols fail here, not in the middle of a check.
        handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) falla(::dlerror());
    }
    template <typename F>
    void busca(F& destino, const char* funcion) {
        void* p = ::dlsym(handle_, funcion);
        if (!p) falla(std::string("falta la función ") + funcion);
        destino = reinterpret_cast<F>(p);
    }

private:
    // A null motivo becomes empty text, since std::string cannot be built from null.
    [[noreturn]] void falla(const char* motivo) { falla(std::string(motivo ? motivo : "")); }
    [[noreturn]] void falla(const std::string& motivo) {
        throw Error("Error. No se ha podido abrir la biblioteca " + nombre_ + " (" + soname_ + "), que el programa usa " +
                    para_ + ": " + motivo + ". Instale el paquete de " + nombre_ + " o reinstale el programa.");
    }
    std::string nombre_, soname_, para_;
    // Not closed on destruction: the table's pointers outlive this object and need the library
    // loaded.
    void* handle_ = nullptr;
};

// Loads a table once; a failure is thrown again on each later call.
template <typename Api, typename Llena>
const Api& carga(Llena llena) {
    static std::once_flag una;
    static Api api;
    static std::string error;
    std::call_once(una, [&] {
        // Caught inside call_once, because an escaping exception would leave the flag unset and
        // the next call would load again.
        try {
            llena(api);
        } catch (const Error& e) {
            error = e.what();
        }
    });
    if (!error.empty()) throw Error(error);
    return api;
}

}  // namespace

// GML_BUSCA(GEOSArea_r) becomes b.busca(api.GEOSArea_r, "GEOSArea_r");
#define GML_BUSCA(f) b.busca(api.f, #f);

const ApiGeos& geos() {
    return carga<ApiGeos>([](ApiGeos& api) {
        Biblioteca b("GEOS", GML_SONAME_GEOS, "para comprobar la geometría");
        GML_FUNCIONES_GEOS(GML_BUSCA)
    });
}

const ApiProj& proj() {
    return carga<ApiProj>([](ApiProj& api) {
        Biblioteca b("PROJ", GML_SONAME_PROJ, "para situar las coordenadas en el mapa");
        GML_FUNCIONES_PROJ(GML_BUSCA)
    });
}

const ApiXml& xml() {
    return carga<ApiXml>([](ApiXml& api) {
        Biblioteca b("libxml2", GML_SONAME_XML, "para validar los archivos con los esquemas del catastro");
        GML_FUNCIONES_XML(GML_BUSCA)
    });
}

#undef GML_BUSCA

}  // namespace gml::validacion
