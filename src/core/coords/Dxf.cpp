/*
 * Pulls vertex coordinates out of a DXF text by scanning lines, without building a model of the
 * drawing. The scan skips to the first line that marks the wanted entity, then collects the values
 * after the codes 10 and 20 until a line containing ENDSEC or the end of the file. A callback, run
 * at each further marker, lets the polyline loader cut the columns into one pair per entity.
 */
#include "coords/Dxf.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "coords/Numeros.h"

namespace gml {

namespace {

// Lines of a stream, read a block at a time. A line ends at a line feed; a
// carriage return before it is not part of the line.
class LectorLineas {
public:
    explicit LectorLineas(std::istream& entrada) : entrada_(entrada), bloque_(1 << 16) {}

    // Whether nothing is left to read.
    bool fin() { return pos_ >= largo_ && !rellena(); }

    // The next line into `linea`; at the end of the file `linea` is empty.
    void lee(std::string& linea) {
        linea.clear();
        while (!fin()) {
            const char* inicio = bloque_.data() + pos_;
            const std::size_t resto = largo_ - pos_;
            const char* salto = static_cast<const char*>(std::memchr(inicio, '\n', resto));
            if (salto) {
                linea.append(inicio, salto);
                pos_ += static_cast<std::size_t>(salto - inicio) + 1;
                break;
            }
            linea.append(inicio, resto);
            pos_ = largo_;
        }
        // Done once the line is whole, since the carriage return may close one block and its line
        // feed open the next.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    }

private:
    bool rellena() {
        if (agotado_) return false;
        entrada_.read(bloque_.data(), static_cast<std::streamsize>(bloque_.size()));
        largo_ = static_cast<std::size_t>(entrada_.gcount());
        pos_ = 0;
        // A short last block also sets the stream's fail state, so only bad() counts as a read
        // error; the end shows as zero bytes read.
        if (entrada_.bad()) throw ErrorArchivo("Error de lectura del fichero DXF.");
        if (largo_ == 0) agotado_ = true;
        return largo_ > 0;
    }

    std::istream& entrada_;
    std::vector<char> bloque_;
    std::size_t pos_ = 0;
    std::size_t largo_ = 0;
    bool agotado_ = false;
};

void quitaEspacios(std::string& s) { s.erase(std::remove(s.begin(), s.end(), ' '), s.end()); }

// Tells a coordinate from a short value by its length: "447123.45" is taken, "0.0" or "100.25"
// (six characters) is not.
bool esValorLargo(const std::string& s) { return s.size() > 6; }

void anade(Lineas& columna, const std::string& valor) {
    const bool ascii = std::all_of(valor.begin(), valor.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    columna.push_back(redondeaCadena(ascii ? valor : aUtf8(valor), 4));
}

}  // namespace

// Blanks are skipped wherever they are in the line, and the rest must match in full: " HATCH" is
// HATCH, but "HATCHES" and "HAT" are not.
bool esLineaMarca(std::string_view linea, std::string_view entidad) {
    std::size_t i = 0;
    for (char c : linea) {
        if (c == ' ') continue;
        if (i >= entidad.size() || c != entidad[i]) return false;
        ++i;
    }
    return i == entidad.size();
}

// Returns false, with the columns untouched, when no line marks the entity.
bool escaneaDxf(std::istream& entrada, std::string_view entidad, Lineas& MX, Lineas& MY,
                const AlNuevaEntidad& alNueva) {
    LectorLineas lector(entrada);
    std::string actual;
    do {
        if (lector.fin()) return false;
        lector.lee(actual);
    } while (!esLineaMarca(actual, entidad));

    while (actual.find("ENDSEC") == std::string::npos && !lector.fin()) {
        lector.lee(actual);
        // Called before any value of the new entity is read, so the columns still hold just what
        // came earlier.
        if (alNueva && esLineaMarca(actual, entidad)) alNueva(MX, MY);
        quitaEspacios(actual);
        if (actual == "10") {
            lector.lee(actual);
            quitaEspacios(actual);
            if (esValorLargo(actual)) {
                anade(MX, actual);
            } else if (actual == "10") {  // the pair is shifted by one line
                lector.lee(actual);
                if (esValorLargo(actual)) anade(MX, actual);
            }
        }
        // Not an else: the line read after a 10 may itself be "20", and it then serves as the code
        // for the next line.
        if (actual == "20") {
            lector.lee(actual);
            quitaEspacios(actual);
            if (esValorLargo(actual)) {
                anade(MY, actual);
            } else if (actual == "10") {
                lector.lee(actual);
                if (esValorLargo(actual)) anade(MX, actual);
            }
        }
    }
    return true;
}

std::ifstream abreDxf(const std::string& ruta) {
    const auto camino = std::filesystem::u8path(ruta);
    std::error_code ec;
    // Opening a directory can succeed on some platforms and fail only when read; a closed stream
    // lets callers see it at once.
    if (std::filesystem::is_directory(camino, ec)) return {};
    return std::ifstream(camino, std::ios::binary);
}

namespace {
std::ifstream abreDxfOFalla(const std::string& ruta) {
    std::ifstream f = abreDxf(ruta);
    if (!f.is_open()) throw ErrorArchivo(std::string(errorAbrirDxf) + " (" + ruta + ")");
    return f;
}
}  // namespace

// No callback is passed, so the coordinates of further hatches run on in the same columns.
void cargaHatchDxf(const std::string& ruta, Lineas& MX, Lineas& MY) {
    std::ifstream f = abreDxfOFalla(ruta);
    escaneaDxf(f, entidadHatch, MX, MY);
}

std::vector<std::pair<Lineas, Lineas>> polilineasDxf(const std::string& ruta) {
    std::ifstream f = abreDxfOFalla(ruta);
    std::vector<std::pair<Lineas, Lineas>> polilineas;
    Lineas mx, my;
    // The first polyline fills the columns; each further one starts a new pair.
    const bool alguna = escaneaDxf(f, entidadPolilinea, mx, my, [&](Lineas& x, Lineas& y) {
        polilineas.emplace_back(std::move(x), std::move(y));
        // A moved-from column has no promised content, so both are emptied before the next
        // polyline fills them.
        x.clear();
        y.clear();
    });
    // No marker follows the last polyline, so it is added here: three polylines give two callbacks
    // and this one.
    if (alguna) polilineas.emplace_back(std::move(mx), std::move(my));
    return polilineas;
}

}  // namespace gml
