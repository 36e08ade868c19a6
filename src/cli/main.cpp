// generador-gml-cli: the program's actions from the command line, for surveyors
// who make many files at once.
#include <clocale>
#include <map>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "Cli.h"
#include "Version.h"
#include "app/Errores.h"
#include "app/Recursos.h"

namespace cli {

// Takes the first occurrence of the option out of args_ together with its value, so a command has
// to ask for its options before it calls resto(). If the option is given twice, the second pair
// stays behind and resto() rejects its name as unknown. The value is taken as it stands, even when
// it begins with "-", which lets a negative number through.
std::optional<std::string> Argumentos::opcion(const std::string& nombre) {
    for (std::size_t i = 0; i < args_.size(); ++i) {
        if (args_[i] != nombre) continue;
        // A name in last place has no value to take; that is a usage error, not the same as an
        // absent option.
        if (i + 1 >= args_.size()) throw ErrorUso{"Falta el valor de " + nombre + "."};
        std::string valor = args_[i + 1];
        // The end of the range is exclusive, so i + 2 removes the name and its value: from
        // {"a.txt", "-o", "b.gml"} with i = 1, only "a.txt" is left. The loop index is not used
        // again after the erase, because the function returns.
        args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i), args_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return valor;
    }
    // Absent is distinct from empty: an option given as "" comes back as an optional that holds an
    // empty string.
    return std::nullopt;
}

// Collects a repeatable option in command-line order: "--hueco a --hueco b" gives {a, b}. Each
// call to opcion() removes one pair, which is what ends the loop; a last name without a value
// throws from there.
std::vector<std::string> Argumentos::opciones(const std::string& nombre) {
    std::vector<std::string> valores;
    while (auto v = opcion(nombre)) valores.push_back(*v);
    return valores;
}

// Removes only the first occurrence, so a flag written twice leaves one copy for resto() to
// reject.
bool Argumentos::bandera(const std::string& nombre) {
    for (std::size_t i = 0; i < args_.size(); ++i)
        if (args_[i] == nombre) {
            args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// To be called last: whatever opcion() and bandera() have not taken and still begins with "-" is
// reported as unknown. A lone "-" passes as an ordinary argument, since its size is 1. The order
// of the remaining arguments is kept.
std::vector<std::string> Argumentos::resto() {
    for (const auto& a : args_)
        if (a.size() > 1 && a[0] == '-' && a != "-") throw ErrorUso{"Opción desconocida: " + a + "."};
    return args_;
}

std::string carpetaPlantilla(const std::string& nombre) { return gml::carpetaRecurso(nombre); }

// Compares device and inode instead of the text of the paths, so "a.gml" and "./a.gml", a hard
// link or a symbolic link to an input are all recognised as the same file. It has to run before
// the output is written.
void salidaDistinta(const std::string& salida, const std::vector<std::string>& entradas) {
    struct stat s {};
    if (::stat(salida.c_str(), &s) != 0) return;  // a new file is no input
    for (const std::string& e : entradas) {
        struct stat t {};
        // An input that stat cannot find is passed over here without an error.
        if (::stat(e.c_str(), &t) == 0 && t.st_dev == s.st_dev && t.st_ino == s.st_ino)
            throw gml::Error("Error. La salida \"" + salida + "\" es el mismo archivo que la entrada \"" + e +
                             "\": se perdería la entrada. Elija otro nombre para la salida.");
    }
}

}  // namespace cli

namespace {
// Printed on stdout when help is asked for and on stderr after a usage error. It is plain text,
// not built from the command table in main, so a new command or option has to be added here as
// well.
const char* kUso =
    "Uso: generador-gml-cli ORDEN [opciones]\n"
    "Órdenes:\n"
    "  parcela ENTRADA -o SALIDA.gml [--ref REF] [--otra] [--huso HUSO] [--sup SUPERFICIE] [--sombreado N]\n"
    "          [--hueco ARCHIVO]...\n"
    "  edificio -o SALIDA.gml --ref REF [--otra] [--huso H] [--estado E] [--uso U] --fecha DD/MM/AAAA\n"
    "           --inmuebles N --viviendas N --plantas N --sup-total S CONSTRUCCIÓN...\n"
    "  leer ARCHIVO.gml  (de una parcela con huecos, cada hueco tras el contorno bajo una línea \"hueco: N\")\n"
    "  vista ENTRADA -o SALIDA.svg [--puntos] [--referencia TEXTO] [--superficie]\n"
    "  agrupar -o SALIDA.gml (--unica REF | --coleccion) ARCHIVO.gml...\n"
    "  mapa ARCHIVO.gml -o PAGINA.html\n"
    "  validar [--json] ARCHIVO.gml...  (sale con 1 si encuentra algún error)\n"
    "  descargar REFCAT -o SALIDA.gml [--huso H] [--vecinas | --edificios]\n"
    "  descargar --punto X Y --huso H\n"
    "  comparar NUEVO.gml... --catastro CATASTRAL.gml... [--afectadas RC,...] [--json]\n"
    "           compara las parcelas nuevas con las catastrales (todo archivo tras --catastro es catastral);\n"
    "           sale con 0 si el contorno exterior coincide (±1 cm), no hay solapes ni huecos y la parcela que\n"
    "           conserva su referencia está dentro de la tolerancia de identidad; con 1 en otro caso\n"
    "  informe ARCHIVO.gml -o INFORME.pdf|LISTADO.csv [--tecnico T] [--encargo E] [--municipio M]\n"
    "           (coordenadas, lados, azimutes y superficies; .csv: el listado de vértices para una hoja de cálculo)\n"
    "  exportar ARCHIVO.gml -o SALIDA.dxf|SALIDA.kml|SALIDA.geojson\n"
    "  convertir ENTRADA.gml -o SALIDA.gml [--ref REF [--otra]] | convertir ENTRADA.gml... -d CARPETA\n"
    "Importaciones: la ENTRADA de parcela es un archivo de coordenadas o un dibujo .dxf (el contorno exterior de\n"
    "  su primer sombreado HATCH, o del N-ésimo con --sombreado N, con los contornos de dentro como huecos); cada\n"
    "  --hueco ARCHIVO añade un hueco desde un archivo de coordenadas;\n"
    "  edificio toma además --dxf DIBUJO.dxf (cada polilínea, una construcción), --list LIST.txt (el texto de\n"
    "  la orden LIST, una construcción) y --marcas E,I,P,... (exterior, interior, piscina; por defecto, exterior).\n"
    "Opción común: --no responde No a las preguntas (por defecto, Sí).\n"
    "Ninguna orden escribe la SALIDA sobre una de sus entradas. Una entrada puede ser una tubería o /dev/stdin;\n"
    "  se leen como mucho 4 GB de un GML, 2 GB de un dibujo DXF y 1 GB de un archivo de coordenadas o LIST.\n"
    "parcela, edificio y agrupar comprueban el GML antes de guardarlo y no lo guardan si hay errores, salvo con --forzar.\n"
    "exportar escribe la parcela, las parcelas o el edificio del GML como dibujo DXF (en metros, una capa por\n"
    "  clase de anillo), KML o GeoJSON (longitud y latitud), según la extensión de la SALIDA.\n"
    "convertir pasa archivos de parcelas antiguos (CP 3.0) o de otros programas al formato CP 4.0; --ref da la\n"
    "  referencia a la parcela que no la tiene; no escribe el resultado si la comprobación encuentra errores,\n"
    "  salvo con --forzar.\n"
    "mapa copia junto a la PAGINA los guiones que carga el mapa (leaflet.wms.js, Proj4Leaflet y la biblioteca del\n"
    "  mapa) cuando faltan allí o son más antiguos, para que la página funcione donde se escribe.\n"
    "descargar pide al catastro la parcela REFCAT (con --vecinas, la parcela y sus vecinas en una colección; con\n"
    "  --edificios, sus edificios y después sus otras construcciones, las piscinas) en el huso H (por defecto, el\n"
    "  de la provincia de una referencia rústica, si no 30) y escribe SALIDA.gml sólo si todo ha ido bien;\n"
    "  --punto escribe la referencia de la parcela que hay en el punto X Y. El servidor es el del catastro, u otro\n"
    "  que diga la variable GML_CATASTRO (http(s)://servidor[:puerto]); GML_CATASTRO_ESPERA da los segundos que\n"
    "  se espera una respuesta (20).\n"
    "En lugar de una orden: --help muestra esta ayuda y --version, la versión del programa.\n"
    "Las plantillas se buscan en la carpeta de trabajo, junto al programa y en la carpeta de datos instalada\n"
    "(<prefijo>/share/generador-gml).\n"
    "validar comprueba con los esquemas del catastro que trae el programa: los de la carpeta que nombre la variable\n"
    "  GML_ESQUEMAS, o la carpeta esquemas de la carpeta de trabajo, de junto al programa o de la de datos instalada.\n";

// What a command does, to complete "No hay memoria suficiente para ...".
std::string queHace(const std::string& orden) {
    // Built on the first call only, which main makes after memory has run out.
    static const std::map<std::string, std::string> que = {
        {"parcela", "hacer el GML de la parcela"}, {"leer", "leer el archivo"},
        {"edificio", "hacer el GML del edificio"}, {"vista", "hacer la vista previa"},
        {"agrupar", "agrupar los archivos"},       {"mapa", "hacer la página del mapa"},
        {"validar", "comprobar los archivos"},
    };
    const auto it = que.find(orden);
    // Commands without an entry, such as descargar or comparar, get the general wording.
    return it == que.end() ? "terminar la orden" : it->second;
}
}  // namespace

int main(int argc, char** argv) {
    // In the C locale the C library reads and writes numbers with a decimal point, whatever the
    // user's language settings.
    std::setlocale(LC_ALL, "C");
    if (argc < 2) {
        std::cerr << kUso;
        return cli::Uso;
    }
    // All commands share one signature, so main can prepare the arguments and prompts once and
    // call whichever is found.
    const std::map<std::string, int (*)(cli::Argumentos&, cli::PromptsTerminal&)> ordenes = {
        {"parcela", cli::cmdParcela}, {"leer", cli::cmdLeer},       {"edificio", cli::cmdEdificio},
        {"vista", cli::cmdVista},     {"agrupar", cli::cmdAgrupar}, {"mapa", cli::cmdMapa},
        {"validar", cli::cmdValidar}, {"descargar", cli::cmdDescargar}, {"informe", cli::cmdInforme},
        {"exportar", cli::cmdExportar}, {"convertir", cli::cmdConvertir}, {"comparar", cli::cmdComparar},
    };
    const std::string orden = argv[1];
    // Help and version are recognised only as the first argument, before the table is searched.
    if (orden == "--help" || orden == "-h" || orden == "ayuda") {
        std::cout << kUso;
        return cli::Exito;
    }
    if (orden == "--version") {
        std::cout << "generador-gml-cli (Generador de Ficheros GML) " << gml::versionPrograma << '\n';
        return cli::Exito;
    }
    auto it = ordenes.find(orden);
    if (it == ordenes.end()) {
        std::cerr << "Orden desconocida: " << orden << "\n" << kUso;
        return cli::Uso;
    }
    // Skips the program name and the command: "vista a.txt -o b.svg" leaves {"a.txt", "-o",
    // "b.svg"}.
    cli::Argumentos args(std::vector<std::string>(argv + 2, argv + argc));
    cli::PromptsTerminal prompts;
    try {
        // The common flags are taken out before the command runs; left in place, they would be
        // unknown options to its resto(). Questions are answered Yes unless --no is present.
        prompts.respuesta = !args.bandera("--no");
        // revisaHallazgos() reads this to let a file with errors be saved.
        prompts.forzar = args.bandera("--forzar");
        // The command's result becomes the exit status, so a command can report failure without
        // throwing, as validar does when it finds errors.
        return it->second(args, prompts);
    } catch (const cli::ErrorUso& e) {
        // A badly written command line gets its message, the usage text and an exit status of its
        // own.
        std::cerr << e.texto << "\n" << kUso;
        return cli::Uso;
    } catch (const std::bad_alloc&) {
        // This handler must precede the one for std::exception, the base of bad_alloc, which would
        // otherwise catch it first and print only what(). The command's locals are already
        // destroyed here, so there is memory again to build the message.
        std::cerr << gml::sinMemoria(queHace(orden)) << '\n';
        return cli::Fallo;
    } catch (const std::exception& e) {
        // Only the message is shown, without the usage text.
        std::cerr << e.what() << '\n';
        return cli::Fallo;
    }
}
