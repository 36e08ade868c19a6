// Cadastral references as the services take them, and the zone each is asked in.
#include <cctype>
#include <string>

#include "app/Errores.h"
#include "catastro/Catastro.h"
#include "coords/Numeros.h"

namespace gml::catastro {

namespace {

bool esAlfanumerico(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A rustic reference: province (2), municipality (3), a sector letter, polygon
// (3) and parcel (5). An urban one has a digit there and names no province.
bool esRustica(std::string_view ref) {
    return ref.size() == 14 && std::isalpha(static_cast<unsigned char>(ref[5])) != 0;
}

// The provinces whose cadastre is their own and is not served by the cadastre.
const char* provinciaForal(std::string_view codigo) {
    if (codigo == "31") return "Navarra";
    if (codigo == "01") return "Álava";
    if (codigo == "20") return "Gipuzkoa";
    if (codigo == "48") return "Bizkaia";
    return nullptr;
}

}  // namespace

std::string referencia(std::string_view texto) {
    const std::string_view t = quitaBlancos(texto);
    std::string ref;
    for (char c : t) ref += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool valida = ref.size() == 14 || ref.size() == 20;
    for (char c : ref) valida = valida && esAlfanumerico(c);
    if (!valida)
        throw Error("Error. \"" + citaTexto(t) +
                    "\" no es una referencia catastral: debe tener 14 letras y cifras (de una de 20 se toman las 14 "
                    "primeras).");
    ref.resize(14);
    if (esRustica(ref))
        if (const char* provincia = provinciaForal(std::string_view(ref).substr(0, 2)))
            throw Error("Error. La referencia " + ref + " es de " + provincia +
                        ", que tiene su propio catastro: sus parcelas no se pueden descargar de este servicio.");
    return ref;
}

std::string husoPorDefecto(std::string_view ref) {
    if (!esRustica(ref)) return "30";
    const std::string_view p = ref.substr(0, 2);
    if (p == "35" || p == "38") return "28";                             // Canarias
    if (p == "15" || p == "27" || p == "32" || p == "36") return "29";  // Galicia
    if (p == "07" || p == "08" || p == "17" || p == "25" || p == "43") return "31";  // Baleares, Cataluña
    return "30";
}

}  // namespace gml::catastro
