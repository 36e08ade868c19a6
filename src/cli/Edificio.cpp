// "edificio": a building file from coordinate files, one per construction, and
// "leer" of a building file.
#include <algorithm>

#include <pugixml.hpp>

#include "Cli.h"
#include "building/EscribeEdificio.h"
#include "building/LeeEdificio.h"
#include "coords/ArchivoCoordenadas.h"

namespace cli {

namespace {

std::string requerida(Argumentos& a, const std::string& nombre) {
    auto v = a.opcion(nombre);
    if (!v) throw ErrorUso{"Falta la opción " + nombre + "."};
    return *v;
}

// The constructions given one by one, in command-line order, appended to the list.
void leeConstrucciones(const std::vector<std::string>& args, gml::Edificaciones& lista) {
    struct Clase {
        const char* opcion;
        const char* tipo;
        const char* e_i;
    };
    static const Clase clases[] = {
        {"--exterior", "Edificación", "Exterior"},
        {"--interior", "Edificación", "Interior"},
        {"--piscina", "Piscina", "Exterior"},
    };
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const Clase* clase = nullptr;
        for (const Clase& c : clases)
            if (args[i] == c.opcion) clase = &c;
        if (!clase) throw ErrorUso{"Argumento inesperado: " + args[i] + "."};
        if (i + 1 >= args.size()) throw ErrorUso{"Falta el valor de " + args[i] + "."};
        gml::EdifProp& e = gml::anadeEdificacion(lista);
        e.tipo = clase->tipo;
        e.e_i = clase->e_i;
        gml::cargaArchivoCoordenadas(args[i + 1], e.coorx, e.coory);
    }
}

}  // namespace

int cmdEdificio(Argumentos& a, PromptsTerminal& p) {
    gml::FormEdificio f;
    const std::string salida = requerida(a, "-o");
    f.ERefCatas = requerida(a, "--ref");
    f.RBRefCatas = !a.bandera("--otra");
    if (auto v = a.opcion("--huso")) f.CBHuso = *v;
    if (auto v = a.opcion("--estado")) f.CBEstado = *v;
    if (auto v = a.opcion("--uso")) f.CBUso = *v;
    f.EFechaConstruc = requerida(a, "--fecha");
    f.ENInmueble = requerida(a, "--inmuebles");
    f.ENViv = requerida(a, "--viviendas");
    f.ENSobreRas = requerida(a, "--plantas");
    f.ESuptot = requerida(a, "--sup-total");

    gml::Edificaciones lista;
    leeImportacionesEdificio(a, lista, p);
    leeConstrucciones(a.todos(), lista);
    if (lista.empty()) throw ErrorUso{"edificio necesita al menos una construcción (--exterior, --interior o --piscina)."};

    // The first construction is the one the editor shows.
    const gml::EdifProp& primera = lista.front();
    f.editor = {primera.nombre, primera.tipo, primera.e_i, primera.coorx, primera.coory};
    p.salida = salida;
    pugi::xml_document edificio, piscina;
    const gml::DocumentosEdificio docs{edificio, piscina, carpetaPlantilla("BASE_EDIFICIOS.XML"),
                                       carpetaPlantilla("BASE_PISCINAS.XML")};
    const bool escrito = gml::escribeEdificio(f, lista, 0, docs, gml::Dialogo{"Archivos GML|*.gml", "gml"}, '.', p);
    return escrito ? Exito : Fallo;
}

int leerEdificio(const std::string& ruta, PromptsTerminal& p) {
    gml::FormEdificio f;
    gml::Edificaciones lista;
    int actual = 0;
    gml::ListaElementos lb;
    gml::ListaEdif l{lista, actual, lb, f.editor, p};
    gml::BBLimpiarTodoClick(l);
    p.entradas = {ruta};
    pugi::xml_document carga;
    if (!gml::cargaEdificio(f, lista, actual, lb, carga, gml::Dialogo{"Archivos GML|*.gml", ""}, p)) return Fallo;

    std::cout << "Referencia: " << f.ERefCatas << '\n'
              << "Tipo de referencia: " << (f.RBRefCatas ? "Referencia Catastral" : "Nueva/Otra Referencia") << '\n'
              << "Huso: " << f.CBHuso << '\n'
              << "Estado: " << f.CBEstado << '\n'
              << "Uso principal: " << f.CBUso << '\n'
              << "Fecha construcción: " << f.EFechaConstruc << '\n'
              << "Nº Inmuebles: " << f.ENInmueble << '\n'
              << "Nº Viviendas: " << f.ENViv << '\n'
              << "Plantas sobre rasante: " << f.ENSobreRas << '\n'
              << "Sup. Construida Total: " << f.ESuptot << '\n'
              << "Edificaciones: " << lista.size() << '\n';
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const gml::EdifProp& e = lista[i];
        const std::size_t n = std::max(e.coorx.size(), e.coory.size());
        std::cout << "Edificación " << i + 1 << ": " << e.nombre << '\n'
                  << "  Tipo: " << e.tipo << '\n'
                  << "  Int. / Ext.: " << e.e_i << '\n'
                  << "  Vértices: " << n << '\n';
        for (std::size_t v = 0; v < n; ++v)
            std::cout << "    " << (v < e.coorx.size() ? e.coorx[v] : "") << ' '
                      << (v < e.coory.size() ? e.coory[v] : "") << '\n';
    }
    return Exito;
}

}  // namespace cli
