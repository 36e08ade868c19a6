#include "coords/Columnas.h"

#include <algorithm>

#include "app/Textos.h"

namespace gml {

namespace {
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
    const bool x = cambiaPrimeraComa(MX);
    const bool y = cambiaPrimeraComa(MY);
    if (x || y) prompts.message(textos::comasSustituidas);
    return x || y;
}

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
    if (MX.front() == MX.back() && MY.front() == MY.back()) return false;
    MX.push_back(MX.front());
    MY.push_back(MY.front());
    prompts.message(textos::poligonoCerrado);
    return true;
}

}  // namespace gml
