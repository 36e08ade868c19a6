/*
 * Stores a column as one joined text and a list of end offsets, where line i runs from the end of
 * line i - 1 (0 for the first) to its own. Every change has to keep the two in step: the last end
 * equals the text's length and the ends never go down. Whatever makes the text longer passes
 * exigeSitio first, so the offsets fit in 32 bits and a refused change leaves the column as it
 * was.
 */
#include "coords/Lineas.h"

#include <limits>
#include <stdexcept>

namespace gml {

namespace {
// Line ends are kept in 32 bits.
void exigeSitio(std::size_t tiene, std::size_t mas) {
    // Subtracting on this side keeps the sum from wrapping around; tiene has to be within the
    // limit already.
    if (mas > std::numeric_limits<std::uint32_t>::max() - tiene)
        throw std::length_error("Error. La columna de coordenadas pasa de 4 GB: el programa no puede tenerla entera.");
}
}  // namespace

Lineas::Lineas(std::initializer_list<std::string_view> lineas) {
    for (std::string_view l : lineas) push_back(l);
}

Lineas::Lineas(std::size_t n, std::string_view linea) {
    reserve(n, n * linea.size());
    for (std::size_t i = 0; i < n; ++i) push_back(linea);
}

const std::string_view Lineas::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("Lineas::at");
    return (*this)[i];
}

void Lineas::push_back(std::string_view linea) {
    exigeSitio(texto_.size(), linea.size());
    const char* base = texto_.data();
    if (linea.data() >= base && linea.data() < base + texto_.size()) {
        // One of its own lines: where it is, not what it points at, survives the growth.
        const std::size_t desde = static_cast<std::size_t>(linea.data() - base);
        texto_.reserve(texto_.size() + linea.size());
        texto_.append(texto_, desde, linea.size());
    } else {
        texto_.append(linea);
    }
    fin_.push_back(static_cast<std::uint32_t>(texto_.size()));
}

void Lineas::pop_back() {
    // Needs at least one line. The text is then cut back to the end of the line before, or to
    // nothing.
    fin_.pop_back();
    texto_.resize(fin_.empty() ? 0 : fin_.back());
}

void Lineas::clear() {
    texto_.clear();
    fin_.clear();
}

void Lineas::reserve(std::size_t lineas, std::size_t caracteres) {
    fin_.reserve(lineas);
    if (caracteres) texto_.reserve(caracteres);
}

void Lineas::swap(Lineas& otra) noexcept {
    texto_.swap(otra.texto_);
    fin_.swap(otra.fin_);
}

void Lineas::anade(const Lineas& otras) {
    // Added to itself, the loop below would walk the same ends it is appending to, so a copy is
    // used.
    if (&otras == this) {
        const Lineas copia = otras;
        anade(copia);
        return;
    }
    exigeSitio(texto_.size(), otras.texto_.size());
    // The ends of otras count from its own start: after a text of 3 characters, its ends 2 and 5
    // become 5 and 8.
    const auto desplazamiento = static_cast<std::uint32_t>(texto_.size());
    texto_ += otras.texto_;
    fin_.reserve(fin_.size() + otras.fin_.size());
    for (std::uint32_t f : otras.fin_) fin_.push_back(desplazamiento + f);
}

void Lineas::cambia(std::size_t i, std::string_view linea) {
    const std::string copia(linea);  // it may be one of these lines
    const std::size_t inicio = i == 0 ? 0 : fin_[i - 1], largo = fin_[i] - inicio;
    if (copia.size() > largo) exigeSitio(texto_.size(), copia.size() - largo);
    texto_.replace(inicio, largo, copia);
    // Shortening a line from 5 to 3 gives 2^32 - 2, and adding that to an end of 9 wraps to 7.
    const auto diferencia = static_cast<std::uint32_t>(copia.size() - largo);  // modulo 2^32, as the ends are
    for (std::size_t k = i; k < fin_.size(); ++k) fin_[k] += diferencia;
}

std::span<char> Lineas::editable(std::size_t i) {
    const std::size_t inicio = i == 0 ? 0 : fin_[i - 1];
    return {texto_.data() + inicio, fin_[i] - inicio};
}

std::size_t lineasNoVacias(const Lineas& lineas) {
    std::size_t n = 0;
    for (std::string_view v : lineas) n += !v.empty();
    return n;
}

Lineas partirLineas(std::string_view texto) {
    Lineas lineas;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        std::size_t siguiente = fin == std::string_view::npos ? texto.size() : fin + 1;
        if (fin == std::string_view::npos) fin = texto.size();
        std::size_t corte = fin;
        // The test against inicio keeps an empty line from looking at the text before it.
        // "a\r\n\nb" gives "a", "" and "b".
        if (corte > inicio && texto[corte - 1] == '\r') --corte;
        lineas.push_back(texto.substr(inicio, corte - inicio));
        inicio = siguiente;
    }
    return lineas;
}

std::string unirLineas(const Lineas& lineas, std::string_view salto) {
    std::string texto;
    texto.reserve(lineas.caracteres() + lineas.size() * salto.size());
    for (std::string_view l : lineas) {
        texto += l;
        texto += salto;
    }
    return texto;
}

}  // namespace gml
