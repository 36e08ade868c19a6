#include "app/Recursos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Version.h"
#include "app/Archivos.h"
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

namespace {

bool mismaCarpeta(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Copies file `desde` to `hasta` when the copy is missing, of another size
// (a copy cut short by a full disk) or older. Each file is written whole
// beside its place and then put there, so a failed copy leaves the old one or
// none, never half of it.
void copiaSiHaceFalta(const fs::path& desde, const fs::path& hasta) {
    std::error_code ec;
    const auto tamano = fs::file_size(desde, ec);
    if (ec) throw ErrorArchivo(desde.string() + ": " + ec.message());
    std::error_code ec1, ec2, ec3;
    const auto copia = fs::file_size(hasta, ec1);
    const auto fechaCopia = fs::last_write_time(hasta, ec2);
    const auto fecha = fs::last_write_time(desde, ec3);
    if (!ec1 && !ec2 && !ec3 && copia == tamano && fechaCopia >= fecha) return;
    guardaAtomico(hasta.string(), leeArchivo(desde.string()));
}

// The same for a script and, for a folder, every file in it.
void copiaScript(const fs::path& desde, const fs::path& hasta) {
    std::error_code ec;
    if (!fs::is_directory(desde, ec)) {
        copiaSiHaceFalta(desde, hasta);
        return;
    }
    fs::create_directories(hasta, ec);
    if (ec) throw ErrorArchivo(hasta.string() + ": " + ec.message());
    for (fs::recursive_directory_iterator it(desde, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path destino = hasta / fs::relative(it->path(), desde);
        if (it->is_directory()) {
            fs::create_directories(destino, ec);
            if (ec) throw ErrorArchivo(destino.string() + ": " + ec.message());
        } else {
            copiaSiHaceFalta(it->path(), destino);
        }
    }
    if (ec) throw ErrorArchivo(desde.string() + ": " + ec.message());
}

// Brings the scripts in `destino` up to the installed ones of `origen`.
void copiaScripts(const fs::path& origen, const fs::path& destino) {
    try {
        std::error_code ec;
        fs::create_directories(destino, ec);
        if (ec) throw ErrorArchivo(ec.message());
        for (const char* s : scriptsCopiados)
            if (existe(origen / s)) copiaScript(origen / s, destino / s);
    } catch (const Error& e) {
        throw ErrorArchivo("Error. No se han podido copiar los archivos del mapa de \"" + origen.string() + "\" a \"" +
                           destino.string() + "\": " + e.what() + " Compruebe que puede escribir en esa carpeta.");
    }
}

}  // namespace

std::string rutaPaginaMapa(const std::string& nombre, const std::string& carpetaUsuario, const std::string& trabajo,
                           const std::vector<std::string>& origenes) {
    const fs::path aqui = carpetaTrabajo(trabajo);
    // The installed scripts: the first folder that holds them, other than
    // the one the page goes into.
    auto instalados = [&](const fs::path& destino) {
        return std::find_if(origenes.begin(), origenes.end(),
                            [&](const std::string& c) { return tieneScripts(c) && !mismaCarpeta(c, destino); });
    };
    if (tieneScripts(aqui) || carpetaUsuario.empty()) {
        // Copies left cut short by an earlier copy are mended.
        if (tieneScripts(aqui))
            if (const auto origen = instalados(aqui); origen != origenes.end()) copiaScripts(*origen, aqui);
        return (aqui / nombre).string();
    }
    const auto origen = instalados(carpetaUsuario);
    if (origen == origenes.end()) return (aqui / nombre).string();
    copiaScripts(*origen, carpetaUsuario);
    return (fs::path(carpetaUsuario) / nombre).string();
}

}  // namespace gml
