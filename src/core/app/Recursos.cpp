#include "app/Recursos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Version.h"
#include "app/Errores.h"

namespace fs = std::filesystem;

namespace gml {

namespace {

// What the map page loads from its own folder (it must all be there), and
// what is copied beside a page written elsewhere (the map library's copy too,
// when the installation has it).
const char* const scriptsNecesarios[] = {"leaflet.wms.js", "Proj4Leaflet/lib/proj4-compressed.js",
                                         "Proj4Leaflet/src/proj4leaflet.js"};
const char* const scriptsCopiados[] = {"leaflet.wms.js", "Proj4Leaflet", "leaflet@1.2.0"};

std::string carpetaTrabajo(const std::string& trabajo) {
    if (!trabajo.empty()) return trabajo;
    std::error_code ec;
    const fs::path actual = fs::current_path(ec);
    return ec ? std::string(".") : actual.string();
}

bool existe(const fs::path& ruta) {
    std::error_code ec;
    return fs::exists(ruta, ec);
}

bool tieneScripts(const fs::path& carpeta) {
    return std::all_of(std::begin(scriptsNecesarios), std::end(scriptsNecesarios),
                       [&](const char* s) { return existe(carpeta / s); });
}

}  // namespace

std::string carpetaPrograma() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec || exe.parent_path().empty() ? std::string(".") : exe.parent_path().string();
}

std::vector<std::string> carpetasRecursos(const std::string& trabajo, const std::string& programa) {
    const std::string candidatas[] = {
        carpetaTrabajo(trabajo), programa,
        (fs::path(programa) / ".." / "share" / "generador-gml").lexically_normal().string(),
        carpetaDatosConfigurada};
    std::vector<std::string> carpetas;
    for (std::string c : candidatas) {
        if (c.empty()) continue;
        c = fs::path(c).lexically_normal().string();
        if (c.size() > 1 && c.back() == '/') c.pop_back();
        if (std::find(carpetas.begin(), carpetas.end(), c) == carpetas.end()) carpetas.push_back(c);
    }
    return carpetas;
}

std::vector<std::string> carpetasRecursos(const std::string& trabajo) {
    return carpetasRecursos(trabajo, carpetaPrograma());
}

std::optional<std::string> buscaRecurso(const std::string& nombre, const std::vector<std::string>& carpetas) {
    for (const std::string& c : carpetas)
        if (existe(fs::path(c) / nombre)) return (fs::path(c) / nombre).string();
    return std::nullopt;
}

std::string rutaRecurso(const std::string& nombre, const std::string& accion, const std::string& trabajo) {
    const std::vector<std::string> carpetas = carpetasRecursos(trabajo);
    if (auto ruta = buscaRecurso(nombre, carpetas)) return *ruta;
    std::string lugares;
    for (const std::string& c : carpetas) lugares += (lugares.empty() ? "" : ", ") + ("\"" + c + "\"");
    throw ErrorArchivo(accion + " \"" + nombre + "\": no está en ninguna de las carpetas donde se busca (" + lugares +
                       "). Reinstale el programa o copie el archivo en una de ellas.");
}

std::string carpetaRecurso(const std::string& nombre) {
    const auto ruta = buscaRecurso(nombre, carpetasRecursos());
    return ruta ? fs::path(*ruta).parent_path().string() : std::string();
}

std::string rutaPaginaMapa(const std::string& nombre, const std::string& carpetaUsuario, const std::string& trabajo) {
    return rutaPaginaMapa(nombre, carpetaUsuario, trabajo, carpetasRecursos(trabajo));
}

std::string rutaPaginaMapa(const std::string& nombre, const std::string& carpetaUsuario, const std::string& trabajo,
                           const std::vector<std::string>& origenes) {
    const fs::path aqui = carpetaTrabajo(trabajo);
    if (tieneScripts(aqui) || carpetaUsuario.empty()) return (aqui / nombre).string();
    const auto origen = std::find_if(origenes.begin(), origenes.end(), [](const std::string& c) { return tieneScripts(c); });
    if (origen == origenes.end()) return (aqui / nombre).string();

    const fs::path destino = carpetaUsuario;
    std::error_code ec;
    fs::create_directories(destino, ec);
    for (const char* s : scriptsCopiados) {
        const fs::path desde = fs::path(*origen) / s;
        if (ec || !existe(desde)) continue;
        fs::copy(desde, destino / s,
                 fs::copy_options::recursive | fs::copy_options::update_existing, ec);
    }
    if (ec)
        throw ErrorArchivo("Error. No se han podido copiar los archivos del mapa de \"" + *origen + "\" a \"" +
                           destino.string() + "\": " + ec.message() + ". Compruebe que puede escribir en esa carpeta.");
    return (destino / nombre).string();
}

}  // namespace gml
