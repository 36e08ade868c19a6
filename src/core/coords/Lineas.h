#pragma once
// A coordinate column is a list of lines, with the rules of a memo's text list:
// "" has no lines, a final line break does not start a new line, "\n" is one
// empty line, and a carriage return before a line feed is not part of the line.
//
// The lines are kept one after another in a single text, with the end of each
// one beside it: a million coordinates take their own characters and four bytes
// each, not a string object each. A line is read as a std::string_view, which
// stays valid until the column next changes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gml {

class Lineas {
public:
    using value_type = std::string_view;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using const_reference = std::string_view;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const Lineas* l, std::size_t i) : l_(l), i_(i) {}
        const std::string_view operator*() const { return (*l_)[i_]; }
        std::string_view operator[](difference_type d) const { return (*l_)[i_ + static_cast<std::size_t>(d)]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { auto t = *this; ++i_; return t; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator operator--(int) { auto t = *this; --i_; return t; }
        const_iterator& operator+=(difference_type d) { i_ += static_cast<std::size_t>(d); return *this; }
        const_iterator& operator-=(difference_type d) { i_ -= static_cast<std::size_t>(d); return *this; }
        friend const_iterator operator+(const_iterator a, difference_type d) { return a += d; }
        friend const_iterator operator+(difference_type d, const_iterator a) { return a += d; }
        friend const_iterator operator-(const_iterator a, difference_type d) { return a -= d; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const Lineas* l_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;

    Lineas() = default;
    Lineas(std::initializer_list<std::string_view> lineas);
    // n lines, each `linea`.
    Lineas(std::size_t n, std::string_view linea);
    Lineas(const std::vector<std::string>& lineas) : Lineas(lineas.begin(), lineas.end()) {}
    template <class It>
    Lineas(It primera, It ultima) {
        for (; primera != ultima; ++primera) push_back(std::string_view(*primera));
    }

    std::size_t size() const { return fin_.size(); }
    bool empty() const { return fin_.empty(); }
    // All the lines' characters together, without breaks.
    std::size_t caracteres() const { return texto_.size(); }

    // Const views, so that `columna[i] = texto` does not compile to nothing:
    // a line is changed with cambia().
    const std::string_view operator[](std::size_t i) const {
        const std::size_t inicio = i == 0 ? 0 : fin_[i - 1];
        return {texto_.data() + inicio, fin_[i] - inicio};
    }
    const std::string_view at(std::size_t i) const;
    const std::string_view front() const { return (*this)[0]; }
    const std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // A line may be one of this column's own.
    void push_back(std::string_view linea);
    void emplace_back(std::string_view linea) { push_back(linea); }
    void pop_back();
    void clear();
    // Room for `lineas` lines of `caracteres` characters in all.
    void reserve(std::size_t lineas, std::size_t caracteres = 0);
    void swap(Lineas& otra) noexcept;
    // Every line of `otras` after these.
    void anade(const Lineas& otras);
    // Line i becomes `linea` (the lines after it move when the length changes).
    void cambia(std::size_t i, std::string_view linea);
    // Line i's characters, to change in place (its length stays).
    std::span<char> editable(std::size_t i);
    // Lines for which pred(line) is true are taken out; the rest keep their order.
    template <class Pred>
    void quitaSi(Pred pred) {
        std::size_t escrito = 0, inicio = 0, quedan = 0;
        for (std::size_t i = 0; i < fin_.size(); ++i) {
            const std::size_t largo = fin_[i] - inicio;
            if (!pred(std::string_view(texto_.data() + inicio, largo))) {
                if (escrito != inicio) std::memmove(texto_.data() + escrito, texto_.data() + inicio, largo);
                escrito += largo;
                fin_[quedan++] = static_cast<std::uint32_t>(escrito);
            }
            inicio = fin_[i];
        }
        texto_.resize(escrito);
        fin_.resize(quedan);
    }

    bool operator==(const Lineas& otra) const = default;

private:
    std::string texto_;
    std::vector<std::uint32_t> fin_;
};

inline void swap(Lineas& a, Lineas& b) noexcept { a.swap(b); }

// Lines with at least one character.
std::size_t lineasNoVacias(const Lineas& lineas);

Lineas partirLineas(std::string_view texto);
// Every line followed by a line break (the memo's text of the list).
std::string unirLineas(const Lineas& lineas, std::string_view salto = "\n");

}  // namespace gml
