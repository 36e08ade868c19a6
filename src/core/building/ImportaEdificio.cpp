/*
 * Appends constructions read from drawings and LIST files to the building's list. Coordinates from
 * both sources are first gathered in one sequence, drawings before LIST files, and the marks are
 * then matched to it by position. The list is changed only after every file has been read and
 * every mark checked, so an error in either leaves it as it was. Notices that do not stop the
 * import are returned to the caller.
 */
#include "building/ImportaEdificio.h"

#include "app/Archivos.h"
#include "app/Errores.h"
#include "building/ListaEdif.h"
#include "coords/LectorLineas.h"
#include "coords/List.h"
#include "dxf/ImportaDxf.h"

namespace gml {

namespace {

struct Marca {
    char letra;
    const char* tipo;
    const char* e_i;
};

// The whole text must be one letter, so an empty mark or "EI" is refused.
Marca leeMarca(const std::string& letra) {
    if (letra == "E" || letra == "e") return {'E', "Edificación", "Exterior"};
    if (letra == "I" || letra == "i") return {'I', "Edificación", "Interior"};
    if (letra == "P" || letra == "p") return {'P', "Piscina", "Exterior"};
    throw Error("Marca desconocida \"" + letra + "\": use E (exterior), I (interior) o P (piscina).");
}

std::vector<Marca> leeMarcas(const std::string& texto) {
    std::vector<Marca> marcas;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t coma = texto.find(',', inicio);
        std::string letra = texto.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
        while (!letra.empty() && letra.front() == ' ') letra.erase(letra.begin());
        while (!letra.empty() && letra.back() == ' ') letra.pop_back();
        marcas.push_back(leeMarca(letra));
        if (coma == std::string::npos) return marcas;
        inicio = coma + 1;
    }
}

}  // namespace

std::vector<std::string> importaConstrucciones(const ImportacionesEdificio& importaciones, Edificaciones& lista) {
    std::vector<std::pair<Lineas, Lineas>> columnas;
    std::vector<std::string> avisos;
    for (const std::string& ruta : importaciones.dxf) {
        try {
            dxf::Dibujo dibujo = leeDibujoDxf(ruta, dxf::Columnas);
            if (!dibujo.avisoUnidades.empty()) avisos.push_back(mensajeConRuta(dibujo.avisoUnidades, ruta));
            auto polilineas = polilineasDeDibujo(std::move(dibujo));
            // Each polyline becomes a construction of its own, so one drawing may need several
            // marks, while a LIST file takes exactly one.
            for (auto& p : polilineas) columnas.push_back(std::move(p));
        } catch (const dxf::ErrorDibujo& e) {
            throw Error(mensajeConRuta(e.what(), ruta));
        }
    }
    for (const std::string& ruta : importaciones.list) {
        EntradaArchivo f = abreLectura(ruta, limiteList);
        VerticesList v;
        try {
            v = leeList(leeLineas(f, "archivo LIST"));
        } catch (const Error& e) {
            throw Error("El archivo \"" + ruta + "\": " + e.what());
        }
        if (v.MX.empty()) throw Error("El archivo \"" + ruta + "\" no tiene ninguna línea con \"X=\".");
        if (v.arcos > 0) avisos.push_back("El archivo \"" + ruta + "\": " + avisoArcosList(v.arcos));
        columnas.emplace_back(std::move(v.MX), std::move(v.MY));
    }
    if (columnas.empty()) {
        if (importaciones.marcas) throw Error("Las marcas sólo sirven para construcciones importadas de un dibujo o de un LIST.");
        return avisos;
    }

    // Without marks, everything imported is an exterior building ring.
    std::vector<Marca> marcas(columnas.size(), leeMarca("E"));
    if (importaciones.marcas) {
        marcas = leeMarcas(*importaciones.marcas);
        if (marcas.size() != columnas.size())
            throw Error("Hay " + std::to_string(columnas.size()) + " construcciones importadas y " +
                        std::to_string(marcas.size()) + " marcas: debe haber una marca por construcción.");
    }
    // Checked only for an empty list, where the first import becomes the first construction;
    // otherwise an interior ring or a pool may lead the import.
    if (lista.empty() && marcas.front().letra != 'E')
        throw Error("Error. La primera edificación debe ser exterior.");

    for (std::size_t i = 0; i < columnas.size(); ++i) {
        // The reference is used only within this pass, since adding the next construction may move
        // the vector's elements.
        EdifProp& e = anadeEdificacion(lista);
        e.tipo = marcas[i].tipo;
        e.e_i = marcas[i].e_i;
        e.coorx = std::move(columnas[i].first);
        e.coory = std::move(columnas[i].second);
    }
    return avisos;
}

}  // namespace gml
