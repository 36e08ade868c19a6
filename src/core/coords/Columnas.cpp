/*
 * Works on an editor's X and Y columns as two parallel lists of text lines, where the lines with
 * the same index form one vertex. Each column is rewritten on its own, so their lengths can come
 * apart, and it is the caller that compares them with the check here. Imported and pasted vertices
 * go in as text, without being converted to numbers.
 */
#include "coords/Columnas.h"

#include <algorithm>

#include "app/Textos.h"

namespace gml {

namespace {
// Only the first comma of a line changes: "1,5,2" becomes "1.5,2". One character replaces another,
// so the line keeps its length.
bool cambiaPrimeraComa(Lineas& columna) {
    bool cambio = false;
    for (std::size_t i = 0; i < columna.size(); ++i) {
        if (auto p = columna[i].find(','); p != std::string_view::npos) {
            columna.editable(i)[p] = '.';
            cambio = true;
        }
    }
    return cambio;
}
}  // namespace

bool limpiaComas(Lineas& MX, Lineas& MY, Prompts& prompts) {
    // Both columns are rewritten before either result is tested; calling them inside the || would
    // leave Y untouched whenever X had changed.
    const bool x = cambiaPrimeraComa(MX);
    const bool y = cambiaPrimeraComa(MY);
    if (x || y) prompts.message(textos::comasSustituidas);
    return x || y;
}

// Dropping lines can shift the pairing: X of "1", "", "3" shrinks to two lines while a full Y
// keeps three, so column lengths are worth comparing only afterwards.
void limpiaCoordenadas(Lineas& MX, Lineas& MY) {
    auto vacia = [](std::string_view l) { return l.empty(); };
    MX.quitaSi(vacia);
    MY.quitaSi(vacia);
}

bool compruebaColumnas(const Lineas& MX, const Lineas& MY, Prompts& prompts) {
    if (MX.size() < 3) {
        prompts.message(textos::minimoTresCoordenadas);
        return false;
    }
    if (MX.size() != MY.size()) {
        prompts.message(textos::mismoNumeroCoordenadas);
        return false;
    }
    return true;
}

bool cierraPoligono(Lineas& MX, Lineas& MY, Prompts& prompts) {
    if (MX.empty() || MY.empty()) return false;
    // The comparison is of text: "5.0" and "5.00" count as different and the polygon gets a
    // closing vertex. A single vertex is its own last one, so nothing is added.
    if (MX.front() == MX.back() && MY.front() == MY.back()) return false;
    MX.push_back(MX.front());
    MY.push_back(MY.front());
    prompts.message(textos::poligonoCerrado);
    return true;
}

std::optional<Importacion> preguntaImportacion(const Lineas& MX, const Lineas& MY, Prompts& prompts) {
    // The fuller column decides: four X lines and no Y still ask, with 4 in the question.
    const std::size_t n = std::max(lineasNoVacias(MX), lineasNoVacias(MY));
    if (n < 3) return Importacion::Anadir;
    const auto r = prompts.elige("Las columnas ya tienen " + std::to_string(n) +
                                     " vértices. ¿Añadir las coordenadas importadas detrás?",
                                 {"Añadir", "Reemplazar", "Cancelar"}, 0);
    // The answers are positions in the list of options above; reordering that list means changing
    // these tests too.
    if (r == 0) return Importacion::Anadir;
    if (r == 1) return Importacion::Reemplazar;
    return std::nullopt;
}

void ponImportadas(Lineas& MX, Lineas& MY, Lineas&& x, Lineas&& y, Importacion modo) {
    if (modo == Importacion::Reemplazar) {
        MX = std::move(x);
        MY = std::move(y);
        return;
    }
    // With nothing to keep, taking over the imported columns gives the same lines as appending
    // them.
    if (MX.empty() && MY.empty()) {
        MX = std::move(x);
        MY = std::move(y);
        return;
    }
    MX.anade(x);
    MY.anade(y);
}

namespace {
bool esNumeroPegado(std::string_view t) {
    std::size_t i = 0, digitos = 0, separadores = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digitos;
        else if (t[i] == '.' || t[i] == ',') ++separadores;
        else return false;
    }
    return digitos > 0 && separadores <= 1;
}
}  // namespace

std::optional<DosColumnas> parteDosColumnas(std::string_view texto) {
    DosColumnas r;
    const Lineas lineas = partirLineas(texto);
    for (const std::string_view linea : lineas) {
        std::string_view valores[3];
        std::size_t n = 0, i = 0;
        while (i < linea.size()) {
            while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
            if (i == linea.size()) break;
            const std::size_t inicio = i;
            while (i < linea.size() && linea[i] != ' ' && linea[i] != '\t') ++i;
            // A third value is stored and rejected below by the count; a fourth has to stop here,
            // as the array has no room for it.
            if (n == 3) return std::nullopt;
            valores[n++] = linea.substr(inicio, i - inicio);
        }
        if (n == 0) continue;  // a blank line
        if (n != 2 || !esNumeroPegado(valores[0]) || !esNumeroPegado(valores[1])) return std::nullopt;
        r.X.push_back(valores[0]);
        r.Y.push_back(valores[1]);
    }
    if (r.X.empty()) return std::nullopt;
    return r;
}

void insertaVertices(Lineas& MX, Lineas& MY, std::size_t linea, const DosColumnas& v) {
    auto inserta = [linea](Lineas& columna, const Lineas& nuevas) {
        const std::size_t en = std::min(linea, columna.size());
        Lineas r;
        r.reserve(columna.size() + nuevas.size(), columna.caracteres() + nuevas.caracteres());
        for (std::size_t i = 0; i < en; ++i) r.push_back(columna[i]);
        for (const std::string_view l : nuevas) r.push_back(l);
        for (std::size_t i = en; i < columna.size(); ++i) r.push_back(columna[i]);
        columna.swap(r);
    };
    inserta(MX, v.X);
    inserta(MY, v.Y);
}

}  // namespace gml
