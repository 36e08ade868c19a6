// Splines of a drawing followed within 2 cm of the curve ezdxf evaluates, and
// drawings cut short read to an end: refused with their message, never read
// again and again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ejecuta.h"
#include "coords/Numeros.h"
#include "dxf/ImportaDxf.h"
#include "dxf/Splines.h"

using namespace gml;
namespace fs = std::filesystem;

namespace {

std::vector<dxf::P2> puntos(const Lineas& mx, const Lineas& my) {
    std::vector<dxf::P2> r;
    for (std::size_t i = 0; i < mx.size(); ++i) r.push_back({MiStrToFloat(mx[i], '.'), MiStrToFloat(my[i], '.')});
    return r;
}

std::vector<dxf::P2> leeCurva(const fs::path& ruta) {
    std::vector<dxf::P2> r;
    std::ifstream f(ruta);
    double x, y;
    while (f >> x >> y) r.push_back({x, y});
    return r;
}

double aSegmento(dxf::P2 q, dxf::P2 a, dxf::P2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

// Distance from q to the polygonal line through `p` (closed: back to its first point).
double aLinea(dxf::P2 q, const std::vector<dxf::P2>& p, bool cerrada) {
    double d = INFINITY;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) d = std::min(d, aSegmento(q, p[i], p[i + 1]));
    if (cerrada && p.size() > 1) d = std::min(d, aSegmento(q, p.back(), p.front()));
    return d;
}

// The outline follows the curve: every point of the curve within 2 cm of the
// outline (no chord strays further), every vertex either on the curve (to the
// rounding to 4 decimals) or one of `esquinas`, the curve's ends among the
// vertices, and not many more vertices than the rule needs.
void siguelaCurva(const std::vector<dxf::P2>& contorno, const std::vector<dxf::P2>& curva,
                  const std::vector<dxf::P2>& esquinas, std::size_t maximo) {
    ASSERT_GT(curva.size(), 1000u);
    double peor = 0;
    for (const dxf::P2& q : curva) peor = std::max(peor, aLinea(q, contorno, true));
    EXPECT_LE(peor, 0.02);
    EXPECT_GT(peor, 0.005) << "más vértices de los que hacen falta";
    std::size_t enCurva = 0;
    for (const dxf::P2& v : contorno) {
        const bool esquina = std::any_of(esquinas.begin(), esquinas.end(), [&](dxf::P2 e) {
            return std::hypot(e.x - v.x, e.y - v.y) < 1e-9;
        });
        const bool sobre = aLinea(v, curva, false) < 2e-4;
        EXPECT_TRUE(esquina || sobre) << textoRedondeado(v.x) << " " << textoRedondeado(v.y);
        enCurva += sobre;
    }
    for (const dxf::P2& extremo : {curva.front(), curva.back()})
        EXPECT_LT(aLinea(extremo, contorno, true), 1e-4);
    EXPECT_GT(enCurva, 8u);
    EXPECT_LT(enCurva, maximo);
}

struct Splines : ::testing::Test {
    static inline fs::path carpeta;
    static void SetUpTestSuite() {
        carpeta = prueba::carpetaNueva("splines");
        const std::string orden = "/usr/bin/python3 " +
                                  prueba::comillas(std::string(GML_SOURCE_DIR) + "/tests/core/data/import/splines_dxf.py") +
                                  " " + prueba::comillas(carpeta.string());
        const prueba::Resultado r = prueba::ejecutaJuntos(orden);
        ASSERT_EQ(r.codigo, 0) << r.salida;
    }
    static void TearDownTestSuite() { fs::remove_all(carpeta); }
    static std::string ruta(const std::string& nombre) { return (carpeta / nombre).string(); }
};

}  // namespace

TEST_F(Splines, SombreadoConBordeSplineSigueLaCurva) {
    const dxf::P2 a{447000, 4078000}, b{447040, 4078000}, c{447040, 4078030}, d{447000, 4078030};
    const struct {
        const char* nombre;
        std::vector<dxf::P2> esquinas;
    } casos[] = {
        {"spline_pesos", {a, b, c, d}},         // weights and uneven knots, drawn backwards
        {"spline_ajuste_hatch", {a, b, c, d}},  // fit points and end tangents only
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ParcelaDxf p = parcelaDeDibujo(leeDibujoDxf(ruta(std::string(caso.nombre) + ".dxf"), dxf::Sombreados));
        EXPECT_EQ(p.aviso, "");
        siguelaCurva(puntos(p.MX, p.MY), leeCurva(carpeta / (std::string(caso.nombre) + ".curva")), caso.esquinas, 400);
    }
}

TEST_F(Splines, SplineCerradaEsUnaConstruccion) {
    for (const char* nombre : {"spline_ajuste", "spline_pesos_cerrada"}) {
        SCOPED_TRACE(nombre);
        // As the building editor reads it (columns written as read) and as points.
        for (const dxf::Lectura que : {dxf::Columnas, dxf::Polilineas}) {
            const auto partes = polilineasDeDibujo(leeDibujoDxf(ruta(std::string(nombre) + ".dxf"), que));
            ASSERT_EQ(partes.size(), 1u);
            const auto contorno = puntos(partes[0].first, partes[0].second);
            siguelaCurva(contorno, leeCurva(carpeta / (std::string(nombre) + ".curva")), {}, 600);
            // Not closed by repeating the first vertex, as a closed polyline.
            EXPECT_FALSE(partes[0].first.front() == partes[0].first.back() &&
                         partes[0].second.front() == partes[0].second.back());
        }
    }
    // An open spline is no outline; the parcel editor still asks for a hatch.
    try {
        polilineasDeDibujo(leeDibujoDxf(ruta("spline_abierta.dxf"), dxf::Columnas));
        ADD_FAILURE();
    } catch (const dxf::ErrorDibujo& e) {
        EXPECT_NE(std::string(e.what()).find("1 entidad de otro tipo (SPLINE)"), std::string::npos) << e.what();
    }
    EXPECT_THROW(parcelaDeDibujo(leeDibujoDxf(ruta("spline_ajuste.dxf"), dxf::Sombreados)), dxf::ErrorDibujo);
}

TEST(Curvas, SplinesDegeneradasYLimites) {
    std::vector<dxf::P2> r;
    // A clamped cubic with all four points on a line is one chord.
    dxf::Spline recta;
    recta.control = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    dxf::puntosSpline(recta, 0.02, r);
    EXPECT_EQ(r.size(), 2u);
    // Knots and weights that do not fit the control points: uniform knots, unit weights.
    dxf::Spline mala = recta;
    mala.control[1].y = 10;
    mala.nudos = {0, 5, 1};
    mala.pesos = {1, -2};
    r.clear();
    dxf::puntosSpline(mala, 0.02, r);
    ASSERT_GT(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r.front().x, 0);
    EXPECT_DOUBLE_EQ(r.back().x, 3);
    // Repeated fit points count once; a single point is a point; none is nothing.
    dxf::Spline ajuste;
    ajuste.ajuste = {{0, 0}, {0, 0}, {10, 0}};
    r.clear();
    dxf::puntosSpline(ajuste, 0.02, r);
    EXPECT_EQ(r.size(), 2u);
    ajuste.ajuste = {{5, 5}, {5, 5}};
    r.clear();
    dxf::puntosSpline(ajuste, 0.02, r);
    EXPECT_EQ(r.size(), 1u);
    r.clear();
    dxf::puntosSpline(dxf::Spline{}, 0.02, r);
    EXPECT_TRUE(r.empty());
    // A curve thousands of kilometres long is refused, as a huge arc is.
    dxf::Spline enorme;
    enorme.control = {{0, 0}, {3e12, 6e12}, {6e12, -6e12}, {9e12, 0}};
    r.clear();
    EXPECT_THROW(dxf::puntosSpline(enorme, 0.02, r), dxf::ErrorDibujo);
}

// ---- drawings cut short -------------------------------------------------------

namespace {

std::string lineas(std::initializer_list<const char*> l) {
    std::string t;
    for (const char* s : l) t += std::string(s) + "\n";
    return t;
}

// The message of the refusal, or "" when the drawing was read.
std::string rechazo(const std::string& texto, dxf::Lectura que) {
    try {
        std::istringstream in(texto);
        const dxf::Dibujo d = dxf::leeDibujo(in, que);
        if (que == dxf::Columnas && !d.columnas.empty()) polilineasDeDibujo(d);
    } catch (const dxf::ErrorDibujo& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(DibujoCortado, PolilineaSinTerminarSeRechaza) {
    const std::string cortada = "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n";
    ASSERT_EQ(cortada.size(), 38u);
    const std::string mensaje =
        "El dibujo termina antes de acabar la polilínea de la línea 6: el archivo está cortado. Guárdelo de nuevo "
        "desde el programa de dibujo.";
    for (const dxf::Lectura que : {dxf::Sombreados, dxf::Polilineas, dxf::Columnas}) {
        EXPECT_EQ(rechazo(cortada, que), mensaje);
        // In a block too, and after its header or its first vertex.
        EXPECT_EQ(rechazo("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nPOLYLINE\n70\n1\n", que).rfind(
                      "El dibujo termina antes de acabar la polilínea de la línea 10", 0),
                  0u);
        EXPECT_NE(rechazo(cortada + "70\n1\n0\nVERTEX\n10\n1\n20\n2\n", que), "");
    }
}

TEST(DibujoCortado, CadaCorteTerminaLeidoORechazado) {
    // A drawing with every kind of entity the reader takes, cut after each of
    // its lines: each cut reads to its end, or is refused (a polyline cut
    // before its SEQEND, a code without its value, an insert without its block).
    const std::string completo = lineas({
        "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B", "10", "0", "20", "0",
        "0", "LWPOLYLINE", "70", "1", "10", "0", "20", "0", "10", "5", "20", "0", "10", "5", "20", "5", "0", "ENDBLK",
        "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
        "0", "HATCH", "91", "2", "92", "2", "72", "1", "73", "1", "93", "3", "10", "0", "20", "0", "42", "0.5", "10",
        "10", "20", "0", "10", "10", "20", "10", "92", "1", "93", "3", "72", "1", "10", "0", "20", "0", "11", "9", "21",
        "0", "72", "2", "10", "9", "20", "5", "40", "5", "50", "270", "51", "90", "73", "1", "72", "4", "94", "3", "73",
        "1", "74", "0", "95", "8", "96", "4", "40", "0", "40", "0", "40", "0", "40", "0", "40", "1", "40", "1", "40",
        "1", "40", "1", "10", "9", "20", "10", "42", "1", "10", "5", "20", "14", "42", "2", "10", "2", "20", "14", "42",
        "2", "10", "0", "20", "0", "42", "1", "97", "0",
        "0", "POLYLINE", "66", "1", "70", "1", "0", "VERTEX", "10", "1", "20", "1", "0", "VERTEX", "10", "3", "20", "1",
        "42", "1", "0", "VERTEX", "10", "3", "20", "3", "0", "SEQEND",
        "0", "LWPOLYLINE", "90", "3", "70", "1", "10", "0", "20", "0", "10", "4", "20", "0", "42", "0.3", "10", "4",
        "20", "4",
        "0", "SPLINE", "70", "1", "71", "3", "74", "4", "11", "0", "21", "0", "11", "6", "21", "1", "11", "3", "21",
        "7", "11", "0", "21", "0",
        "0", "INSERT", "2", "B", "10", "100", "20", "100",
        "0", "ENDSEC", "0", "EOF"});
    // The whole drawing is read.
    for (const dxf::Lectura que : {dxf::Todo, dxf::Columnas}) ASSERT_EQ(rechazo(completo, que), "");
    {
        std::istringstream in(completo);
        const dxf::Dibujo d = dxf::leeDibujo(in, dxf::Todo);
        ASSERT_EQ(d.sombreados.size(), 1u);
        EXPECT_EQ(d.sombreados[0].contornos.size(), 2u);
        EXPECT_EQ(d.polilineas.size(), 4u);  // the R12 one, the light one, the spline and the block's
    }
    std::size_t corte = 0, cortes = 0;
    const std::size_t inicioPolilinea = completo.find("\nPOLYLINE\n") + 1;
    const std::size_t finPolilinea = completo.find("SEQEND\n");
    while ((corte = completo.find('\n', corte)) != std::string::npos) {
        ++corte;
        ++cortes;
        const std::string parte = completo.substr(0, corte);
        for (const dxf::Lectura que : {dxf::Todo, dxf::Columnas}) {
            SCOPED_TRACE("cortado en el byte " + std::to_string(corte));
            const std::string m = rechazo(parte, que);
            if (corte > inicioPolilinea && corte <= finPolilinea + 1 && m.find("sin su valor") == std::string::npos)
                EXPECT_EQ(m.rfind("El dibujo termina antes de acabar la polilínea de la línea", 0), 0u) << m;
            else if (!m.empty())  // a code without its value, an insert cut before its block's name
                EXPECT_TRUE(m.find("sin su valor") != std::string::npos || m.find("el bloque ''") != std::string::npos) << m;
        }
    }
    EXPECT_GT(cortes, 200u);
}

TEST(DibujoCortado, LaHerramientaLoRechazaSinEscribirNada) {
    const fs::path dir = prueba::carpetaNueva("cortado");
    prueba::escribe(dir / "cortado.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n");
    const std::string mensaje = "El dibujo \"cortado.dxf\" termina antes de acabar la polilínea de la línea 6";
    for (const std::string orden :
         {"parcela cortado.dxf -o s.gml", "vista cortado.dxf -o s.svg",
          "edificio -o s.gml --ref 9620123VK0192B --fecha 01/03/2005 --inmuebles 2 --viviendas 0 --plantas 3 "
          "--sup-total 1234,5 --dxf cortado.dxf"}) {
        SCOPED_TRACE(orden);
        const prueba::Resultado r = prueba::ejecuta(prueba::comillas(GML_CLI) + " " + orden, dir);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.error.find(mensaje), std::string::npos) << r.error;
        EXPECT_FALSE(fs::exists(dir / "s.gml"));
        EXPECT_FALSE(fs::exists(dir / "s.svg"));
    }
    fs::remove_all(dir);
}
