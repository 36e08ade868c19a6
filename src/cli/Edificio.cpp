// "edificio": a building file from coordinate files, one per construction.
#include <algorithm>

#include <pugixml.hpp>

#include "Cli.h"
#include "building/EscribeEdificio.h"
#include "coords/ArchivoCoordenadas.h"

namespace cli {

namespace {

// Takes the option out of the arguments as it reads it, so later readers of the same list no
// longer meet it.
std::string requerida(Argumentos& a, const std::string& nombre) {
    auto v = a.opcion(nombre);
    if (!v) throw ErrorUso{"Falta la opción " + nombre + "."};
    return *v;
}

// The constructions given one by one, in command-line order, appended to the list.
void leeConstrucciones(const std::vector<std::string>& args, gml::Edificaciones& lista, gml::Prompts& p) {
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
    // Arguments are read in pairs, option then file: with "--exterior a.txt --piscina b.txt", i is
    // 0 and then 2. Anything else in an option's place stops the command.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const Clase* clase = nullptr;
        for (const Clase& c : clases)
            if (args[i] == c.opcion) clase = &c;
        if (!clase) throw ErrorUso{"Argumento inesperado: " + args[i] + "."};
        if (i + 1 >= args.size()) throw ErrorUso{"Falta el valor de " + args[i] + "."};
        // This reference points into the list, so it is filled before the next addition, which may
        // move the elements.
        gml::EdifProp& e = gml::anadeEdificacion(lista);
        e.tipo = clase->tipo;
        e.e_i = clase->e_i;
        gml::cargaArchivoCoordenadas(args[i + 1], e.coorx, e.coory, &p);
    }
}

}  // namespace

// The order of reading matters: the form's options are consumed first, then the import options,
// and what is left must be only construction pairs.
int cmdEdificio(Argumentos& a, PromptsTerminal& p) {
    gml::FormEdificio f;
    const std::string salida = requerida(a, "-o");
    f.ERefCatas = requerida(a, "--ref");
    f.RBRefCatas = !a.bandera("--otra");
    // When one of these three is absent, the form keeps its own default.
    if (auto v = a.opcion("--huso")) f.CBHuso = *v;
    if (auto v = a.opcion("--estado")) f.CBEstado = *v;
    if (auto v = a.opcion("--uso")) f.CBUso = *v;
    f.EFechaConstruc = requerida(a, "--fecha");
    f.ENInmueble = requerida(a, "--inmuebles");
    f.ENViv = requerida(a, "--viviendas");
    f.ENSobreRas = requerida(a, "--plantas");
    f.ESuptot = requerida(a, "--sup-total");

    // Every file the constructions are read from.
    std::vector<std::string> entradas;
    // Looks ahead without consuming, since the readers below still need these arguments. An option
    // in last place has no value to collect and is left for them to deal with.
    const auto& todos = a.todos();
    for (std::size_t i = 0; i + 1 < todos.size(); ++i)
        if (todos[i] == "--dxf" || todos[i] == "--list" || todos[i] == "--exterior" || todos[i] == "--interior" ||
            todos[i] == "--piscina")
            entradas.push_back(todos[i + 1]);
    // Checked before any input is read or anything is written.
    salidaDistinta(salida, entradas);

    gml::Edificaciones lista;
    leeImportacionesEdificio(a, lista, p);
    // Has to follow the imports: an import option still in the arguments would be refused here as
    // unexpected.
    leeConstrucciones(a.todos(), lista, p);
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

}  // namespace cli
