// The batch tool's "informe", read back with poppler: every vertex row with
// the distance and azimuth the test works out itself, the areas and
// perimeters, the fonts embedded, the drawing at its stated scale, and the
// listing with the same numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "Ejecuta.h"
#include "InformePrueba.h"

using namespace prueba;
namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own, which is why they can all use fixed names such as
// informe.pdf without clashing.
class InformeCli : public ::testing::Test {
protected:
    fs::path carpeta;
    void SetUp() override {
        // A skip in SetUp leaves out the test's body, but TearDown still runs, with `carpeta`
        // still empty.
        if (!hayPrograma("pdftotext") || !hayPrograma("pdffonts") || !hayPrograma("pdftoppm"))
            GTEST_SKIP() << "faltan las herramientas de poppler-utils";
        carpeta = carpetaNueva("informe_cli");
    }
    void TearDown() override {
        // The path is empty when SetUp skipped before making the folder; there is nothing to
        // remove then.
        if (!carpeta.empty()) fs::remove_all(carpeta);
    }
    // `mas` is pasted onto the command as it is, so it must begin with a space and bring its own
    // quotes. The extension of `salida` decides between the PDF and the listing.
    Resultado informe(const fs::path& gml, const fs::path& salida, const std::string& mas = "") {
        return ejecuta(comillas(GML_CLI) + " informe " + comillas(gml.string()) + " -o " + comillas(salida.string()) +
                       mas);
    }
    // Writes the file and makes its report; the report's pages.
    std::vector<std::string> paginasDe(const std::string& gml, const std::string& nombre = "parcela.gml") {
        // The report stays in informe.pdf after this returns, and some tests open it again for its
        // fonts or its drawing. A second call in the same test would overwrite it.
        escribe(carpeta / nombre, gml);
        const Resultado r = informe(carpeta / nombre, carpeta / "informe.pdf");
        EXPECT_EQ(r.codigo, 0) << r.error;
        return paginasPdf(carpeta / "informe.pdf");
    }
};

// The line of the text holding `inicio` (its first occurrence).
std::string lineaCon(const std::vector<std::string>& paginas, const std::string& inicio) {
    // Looks through the pages in order and finds the text anywhere in a line, not just at its
    // start. Some callers end it with two spaces to pick a table's row, where columns are set
    // apart, over the same word in running text.
    for (const std::string& p : paginas) {
        std::istringstream s(p);
        for (std::string l; std::getline(s, l);)
            if (l.find(inicio) != std::string::npos) return l;
    }
    // An empty line contains none of the values looked for, so a missing row makes the caller's
    // check fail without a separate test.
    return "";
}

// The numbers of a posList as written, and as values.
struct ListaEscrita {
    // The three lists share their index: x[i] and y[i] are the texts from which anillo[i] was
    // converted.
    std::vector<std::string> x, y;
    Anillo anillo;
};
std::vector<ListaEscrita> posListsDe(const std::string& gml) {
    std::vector<ListaEscrita> r;
    static const std::regex lista(R"(<gml:posList[^>]*>([^<]*)</gml:posList>)");
    for (auto it = std::sregex_iterator(gml.begin(), gml.end(), lista); it != std::sregex_iterator(); ++it) {
        std::istringstream s((*it)[1].str());
        ListaEscrita l;
        // Takes the numbers two by two, keeping the text as well as the value, since the text's
        // decimals can't be recovered from a double.
        for (std::string a, b; s >> a >> b;) {
            l.x.push_back(a);
            l.y.push_back(b);
            l.anillo.push_back({std::stod(a), std::stod(b)});
        }
        l.x.pop_back();  // the closing repetition
        l.y.pop_back();
        l.anillo.pop_back();
        r.push_back(std::move(l));
    }
    return r;
}

// Distances and azimuths come from the values, but X and Y are replaced with the file's own texts,
// because the report has to show the coordinates as they were written.
std::vector<FilaVertice> filasDeLista(const ListaEscrita& l) {
    std::vector<FilaVertice> r = filasEsperadas(l.anillo);
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].x = coma(l.x[i]);
        r[i].y = coma(l.y[i]);
    }
    return r;
}

// Rows are compared as one sequence, so rings must be added in the order the report prints them:
// each exterior followed by its holes.
void anade(std::vector<FilaVertice>& a, const std::vector<FilaVertice>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace

TEST_F(InformeCli, ParcelaDe24VerticesConSusFuentesSuArchivoYSuListado) {
    const Anillo a = anilloIrregular(24, 447000, 4100000, 60);
    const std::string gml = gmlParcelas({{"1234567VK1234S", a, {}}});
    const auto paginas = paginasDe(gml);
    ASSERT_FALSE(paginas.empty());
    EXPECT_EQ(filasPdf(paginas), filasEsperadas(a));
    EXPECT_NE(lineaCon(paginas, "Superficie neta").find(dos(areaDe(a))), std::string::npos);
    const std::string exterior = lineaCon(paginas, "Exterior  ");
    // The spaces round 24 keep it from matching inside a longer number, such as an area.
    EXPECT_NE(exterior.find(" 24 "), std::string::npos) << exterior;
    EXPECT_NE(exterior.find(dos(perimetroDe(a))), std::string::npos) << exterior;
    EXPECT_NE(lineaCon(paginas, "Sistema de referencia:").find("EPSG:25830 (ETRS89 / UTM zona 30N), huso 30"),
              std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Archivo GML:").find("parcela.gml"), std::string::npos);
    // sha256sum prints 64 hexadecimal digits and then the file's name; only the digits are kept.
    // The sum is worked out by another program, on the same file the report was made from.
    const std::string suma = ejecuta("sha256sum " + comillas((carpeta / "parcela.gml").string())).salida.substr(0, 64);
    EXPECT_NE(lineaCon(paginas, "SHA-256:").find(suma), std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Programa:").find("Generador de Ficheros GML"), std::string::npos);

    // Every font drawn is DejaVu Sans, embedded.
    const Resultado fuentes = ejecuta("pdffonts " + comillas((carpeta / "informe.pdf").string()));
    std::istringstream s(fuentes.salida);
    int cuantas = 0;
    for (std::string l; std::getline(s, l);) {
        // The first two lines of pdffonts are the column titles and a row of dashes, not fonts.
        if (l.rfind("name", 0) == 0 || l.rfind("----", 0) == 0) continue;
        ++cuantas;
        EXPECT_NE(l.find("DejaVuSans"), std::string::npos) << l;
        EXPECT_NE(l.find(" yes yes "), std::string::npos) << l;  // embedded, as a subset
    }
    // With no fonts listed the loop above would pass without checking anything.
    EXPECT_GT(cuantas, 0);

    // The signer's lines, when given.
    ASSERT_EQ(informe(carpeta / "parcela.gml", carpeta / "firmado.pdf",
                      " --tecnico 'Ana Pérez Ruiz' --encargo 'Deslinde 12/2026' --municipio 'Lorca'").codigo, 0);
    const auto firmado = paginasPdf(carpeta / "firmado.pdf");
    EXPECT_NE(lineaCon(firmado, "Técnico:").find("Ana Pérez Ruiz"), std::string::npos);
    EXPECT_NE(lineaCon(firmado, "Encargo:").find("Deslinde 12/2026"), std::string::npos);
    EXPECT_NE(lineaCon(firmado, "Municipio:").find("Lorca"), std::string::npos);

    // The listing: a byte-order mark, a header, one row per vertex with the report's numbers.
    ASSERT_EQ(informe(carpeta / "parcela.gml", carpeta / "listado.csv").codigo, 0);
    const std::string csv = leeTodo(carpeta / "listado.csv");
    // An ASSERT, because the next line cuts off these three bytes and would eat into the header if
    // they were something else.
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::istringstream lineas(csv.substr(3));
    std::string cabecera;
    std::getline(lineas, cabecera);
    // getline stops at \n, so the \r stays in the string and shows that lines end in CRLF. The
    // loop below asks the same of each row, the last one included.
    EXPECT_EQ(cabecera, "Parcela;Anillo;Nº;X;Y;Distancia (m);Azimut\r");
    std::vector<FilaVertice> filas;
    for (std::string l; std::getline(lineas, l);) {
        ASSERT_TRUE(!l.empty() && l.back() == '\r');
        l.pop_back();
        std::vector<std::string> c;
        std::istringstream campos(l);
        for (std::string f; std::getline(campos, f, ';');) c.push_back(f);
        // Splitting this way gives no piece for an empty field at the end, so seven pieces also
        // mean that the azimuth is filled in.
        ASSERT_EQ(c.size(), 7u) << l;
        EXPECT_EQ(c[0], "1234567VK1234S");
        EXPECT_EQ(c[1], "Exterior");
        filas.push_back({c[2], c[3], c[4], c[5], c[6]});
    }
    // The listing is compared with the rows read from the PDF, which were already checked against
    // the expected ones, so the two outputs can't drift apart.
    EXPECT_EQ(filas, filasPdf(paginas));
}

TEST_F(InformeCli, MuestraDeCanariasEnVariasPaginas) {
    const fs::path muestra = fs::path(GML_SHARED_DIR) / "samples/parcel/userv3_single_canarias_32628.gml";
    ASSERT_EQ(informe(muestra, carpeta / "informe.pdf").codigo, 0);
    const auto paginas = paginasPdf(carpeta / "informe.pdf");
    EXPECT_GE(paginas.size(), 5u);
    const auto listas = posListsDe(leeTodo(muestra));
    ASSERT_EQ(listas.size(), 1u);
    ASSERT_EQ(listas[0].x.size(), 330u);  // 331 positions, the last the first again
    // filasDeLista is used because the sample's coordinates come with decimals of their own; the
    // rows must carry them as the file does.
    EXPECT_EQ(filasPdf(paginas), filasDeLista(listas[0]));
    EXPECT_NE(lineaCon(paginas, "Superficie neta").find(dos(areaDe(listas[0].anillo))), std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Exterior  ").find(dos(perimetroDe(listas[0].anillo))), std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Sistema de referencia:").find("EPSG:32628 (WGS 84 / UTM zona 28N), huso 28"),
              std::string::npos);
    // Each page says which it is, of how many.
    for (std::size_t i = 0; i < paginas.size(); ++i)
        EXPECT_NE(paginas[i].find("Página " + std::to_string(i + 1) + " de " + std::to_string(paginas.size())),
                  std::string::npos);
}

TEST_F(InformeCli, ParcelaConHueco) {
    const Anillo exterior = anilloIrregular(12, 500000, 4200000, 80);
    // The hole measures 25.25 by 20.5 m, so its area is 517.625 m² and its perimeter 91.5 m. It
    // lies well inside the exterior, whose area must be reduced by it in the net figure.
    const Anillo hueco = {{499990, 4199990}, {499990, 4200010.5}, {500015.25, 4200010.5}, {500015.25, 4199990}};
    const auto paginas = paginasDe(gmlParcelas({{"HUECO1", exterior, {hueco}}}));
    // One sequence for both rings: the exterior's 12 rows come first and the hole's 4 after them.
    std::vector<FilaVertice> esperadas = filasEsperadas(exterior);
    anade(esperadas, filasEsperadas(hueco));
    EXPECT_EQ(filasPdf(paginas), esperadas);
    const std::string fila = lineaCon(paginas, "Hueco 1  ");
    EXPECT_NE(fila.find(dos(areaDe(hueco))), std::string::npos) << fila;
    EXPECT_NE(fila.find(dos(perimetroDe(hueco))), std::string::npos) << fila;
    EXPECT_NE(lineaCon(paginas, "Superficie neta").find(dos(areaDe(exterior) - areaDe(hueco))), std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Vértices: Hueco 1"), "");
}

TEST_F(InformeCli, ColeccionDeTresParcelas) {
    // The third parcel has a triangular hole with a base and a height of 10 m, so its net area is
    // 50 m² less than its exterior. That tells apart a summary that adds net areas from one that
    // adds exteriors.
    const std::vector<ParcelaPrueba> parcelas = {
        {"COL1", anilloIrregular(8, 447000, 4100000, 30), {}},
        {"COL2", anilloIrregular(10, 447100, 4100000, 40), {}},
        {"COL3", anilloIrregular(6, 447200, 4100050, 20), {{{447195, 4100045}, {447205, 4100045}, {447200, 4100055}}}},
    };
    const auto paginas = paginasDe(gmlParcelas(parcelas));
    std::vector<FilaVertice> esperadas;
    double total = 0;
    for (const ParcelaPrueba& p : parcelas) {
        anade(esperadas, filasEsperadas(p.exterior));
        for (const Anillo& h : p.huecos) anade(esperadas, filasEsperadas(h));
        double neta = areaDe(p.exterior);
        for (const Anillo& h : p.huecos) neta -= areaDe(h);
        total += neta;
        // The summary's row of the parcel, and its own section.
        const std::string fila = lineaCon({paginas[0]}, p.ref);
        EXPECT_NE(fila.find(dos(neta)), std::string::npos) << fila;
        // The row's perimeter is the exterior's alone; the edge of a hole is not added, though its
        // area is taken off.
        EXPECT_NE(fila.find(dos(perimetroDe(p.exterior))), std::string::npos) << fila;
        EXPECT_NE(lineaCon(paginas, "Parcela " + p.ref), "");
    }
    EXPECT_EQ(filasPdf(paginas), esperadas);
    EXPECT_NE(lineaCon({paginas[0]}, "Resumen de la colección (3 parcelas)"), "");
    EXPECT_NE(lineaCon({paginas[0]}, "Total").find(dos(total)), std::string::npos);
    // A section per parcel, each from a page of its own after the summary.
    EXPECT_EQ(paginas.size(), 4u);
    // Page 0 is the summary, so parcel i has its section on page i + 1, in the order of the file.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(paginas[i + 1].find("Parcela " + parcelas[i].ref), std::string::npos);
}

TEST_F(InformeCli, EdificioConPiscina) {
    const fs::path muestra = fs::path(GML_SHARED_DIR) / "samples/building/bu2_single_with_pool_25830.gml";
    ASSERT_EQ(informe(muestra, carpeta / "informe.pdf").codigo, 0);
    const auto paginas = paginasPdf(carpeta / "informe.pdf");
    const auto listas = posListsDe(leeTodo(muestra));
    ASSERT_EQ(listas.size(), 2u);  // the building's footprint, then the pool
    std::vector<FilaVertice> esperadas = filasDeLista(listas[0]);
    anade(esperadas, filasDeLista(listas[1]));
    EXPECT_EQ(filasPdf(paginas), esperadas);
    // The footprint is the whole area of the first ring, since the sample has just two rings and
    // the other is the pool; the pool's area must not be added to it.
    EXPECT_NE(lineaCon(paginas, "Huella (exteriores menos patios)").find(dos(areaDe(listas[0].anillo))),
              std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Piscinas  ").find(dos(areaDe(listas[1].anillo))), std::string::npos);
    EXPECT_NE(lineaCon(paginas, "Superficie construida indicada").find("254"), std::string::npos);
    // The bracket picks the row of the pool's own ring; without it the line of the "Piscinas"
    // total could be found first.
    const std::string piscina = lineaCon(paginas, "(Piscina");
    EXPECT_NE(piscina.find(dos(areaDe(listas[1].anillo))), std::string::npos) << piscina;
    EXPECT_NE(piscina.find(dos(perimetroDe(listas[1].anillo))), std::string::npos) << piscina;
}

TEST_F(InformeCli, SalidaQueNoEsPdfNiCsvYArchivoQueFalta) {
    // The input doesn't exist either, yet the code is 2 and not the 1 of a missing file: the
    // output's extension has to be checked before the input is opened.
    const Resultado r = informe(carpeta / "no.gml", carpeta / "informe.txt");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.error.find(".pdf"), std::string::npos);
    const Resultado falta = informe(carpeta / "no.gml", carpeta / "informe.pdf");
    EXPECT_EQ(falta.codigo, 1);
    EXPECT_FALSE(fs::exists(carpeta / "informe.pdf"));
    // A document that is no parcel nor building: no file is written.
    escribe(carpeta / "otro.gml", "<a><b/></a>");
    EXPECT_EQ(informe(carpeta / "otro.gml", carpeta / "informe.pdf").codigo, 1);
    EXPECT_FALSE(fs::exists(carpeta / "informe.pdf"));
}

// readelf lists the libraries the loader must find before the program starts. If one of these were
// among them, a machine without it couldn't run the tool at all, not even for commands that draw
// nothing. No fixture is needed, as no report is made.
TEST(InformeArranque, LaHerramientaNoCargaCairoNiPangoAlArrancar) {
    const Resultado r = ejecuta("readelf -d " + comillas(GML_CLI));
    ASSERT_EQ(r.codigo, 0);
    EXPECT_EQ(r.salida.find("cairo"), std::string::npos);
    EXPECT_EQ(r.salida.find("pango"), std::string::npos);
    EXPECT_EQ(r.salida.find("gobject"), std::string::npos);
}

namespace {

// A page rendered by pdftoppm as grey levels, without smoothing, so that each
// fill keeps its own grey to its edge.
struct Imagen {
    int ancho = 0, alto = 0;
    std::string gris;
    // Must agree with the -r given to pdftoppm in rinde, or every measure in millimetres comes out
    // scaled.
    double ppp = 300;
    // The bounding box, in millimetres of paper, of the pixels of grey [de, a].
    bool caja(int de, int a, double& x0, double& y0, double& x1, double& y1) const {
        // The limits start crossed, beyond the opposite edges, so the first matching pixel sets
        // all four and maxX stays at -1 when there is none.
        int minX = ancho, minY = alto, maxX = -1, maxY = -1;
        for (int y = 0; y < alto; ++y)
            for (int x = 0; x < ancho; ++x) {
                // One byte per pixel, row after row. The cast matters where char is signed: a grey
                // of 220 would read as -36 and fall outside its range.
                const int g = static_cast<unsigned char>(gris[static_cast<std::size_t>(y) * ancho + x]);
                if (g < de || g > a) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        if (maxX < 0) return false;
        const double mm = 25.4 / ppp;
        x0 = minX * mm;
        y0 = minY * mm;
        // The 1 is added because the last pixel has a width too: columns 0 to 299 at 300 per inch
        // are 300 pixels, exactly 25.4 mm.
        x1 = (maxX + 1) * mm;
        y1 = (maxY + 1) * mm;
        return true;
    }
};

// Renders the first page only and reads back the binary PGM. When the command fails or the header
// isn't the expected one, the image has width 0, which the caller must check before measuring.
Imagen rinde(const fs::path& pdf, const fs::path& base) {
    const Resultado r = ejecuta("pdftoppm -r 300 -gray -aa no -aaVector no -f 1 -l 1 " + comillas(pdf.string()) + " " +
                                comillas(base.string()));
    Imagen im;
    if (r.codigo != 0) return im;
    fs::path pgm;
    // pdftoppm adds the page number to the name, with as many digits as the document needs, so the
    // file is found by its extension. The folder must hold no other .pgm.
    for (const auto& e : fs::directory_iterator(base.parent_path()))
        if (e.path().extension() == ".pgm") pgm = e.path();
    const std::string datos = leeTodo(pgm);
    std::istringstream s(datos);
    std::string magia;
    int maximo = 0;
    s >> magia >> im.ancho >> im.alto >> maximo;
    // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
    // general could swallow pixels whose value happens to be that of a space or a line break.
    s.get();
    if (magia != "P5" || maximo != 255) return {};
    im.gris = datos.substr(static_cast<std::size_t>(s.tellg()));
    return im;
}

}  // namespace

TEST_F(InformeCli, ElDibujoEstaASuEscalaYLaBarraMideLoQueDice) {
    // 100 m east-west by 50 m north-south.
    const Anillo rectangulo = {{500000, 4100000}, {500100, 4100000}, {500100, 4100050}, {500000, 4100050}};
    const auto paginas = paginasDe(gmlParcelas({{"ESCALA1", rectangulo, {}}}));
    std::smatch m;
    // Kept in a variable because `m` holds iterators into this string and is read after the search
    // has ended.
    const std::string lineaEscala = lineaCon(paginas, "Escala 1:");
    ASSERT_TRUE(std::regex_search(lineaEscala, m, std::regex(R"(Escala 1:(\d+))"))) << lineaEscala;
    const double escala = std::stod(m[1]);
    EXPECT_EQ(escala, 1000);  // the smallest round scale at which 100 × 50 m fit the frame
    double barra = 0;
    for (std::istringstream s(paginas[0]); !s.eof();) {
        std::string l;
        std::getline(s, l);
        // The bar's labels come out of pdftotext as a line with just 0 and the length in metres,
        // and the pattern must match the whole line so that other figures with metres are not
        // taken for it.
        if (std::regex_match(l, m, std::regex(R"(^\s*0\s+(\d+) m\s*$)"))) barra = std::stod(m[1]);
    }
    ASSERT_GT(barra, 0) << "no se encuentra la longitud de la barra de escala";

    const Imagen im = rinde(carpeta / "informe.pdf", carpeta / "pagina");
    ASSERT_GT(im.ancho, 0);
    // The parcel's fill: vertices 1 and 2 are 100 m apart, 2 and 3 50 m, so the
    // fill spans 100 and 50 m at the scale, less the outline's width.
    double x0, y0, x1, y1;
    ASSERT_TRUE(im.caja(215, 232, x0, y0, x1, y1));
    // Metres to millimetres, divided by the scale: at 1:1000 the 100 m are 100 mm of paper and the
    // 50 m are 50 mm.
    EXPECT_NEAR(x1 - x0, 100 * 1000 / escala, 1.0);
    EXPECT_NEAR(y1 - y0, 50 * 1000 / escala, 1.0);
    // The scale bar: four parts, the first and third grey.
    ASSERT_TRUE(im.caja(118, 137, x0, y0, x1, y1));
    // From the start of the first part to the end of the third there are three quarters of the
    // bar. A 40 m bar at 1:1000 would be 40 mm long, with 30 mm between the outer edges of its
    // greys.
    EXPECT_NEAR(x1 - x0, 0.75 * barra * 1000 / escala, 1.0);
}

TEST_F(InformeCli, ParcelaDeVariosRecintosLosMideTodos) {
    // One parcel of two surfaces, the second with a hole: every ring is in the
    // report and the net area is the sum of both less the hole.
    const Anillo uno = anilloIrregular(7, 447000, 4100000, 30);
    // The underscore keeps the name apart from the function `dos`, which is called further down.
    // This ring is 50 by 40 m and its hole 10 by 10 m, so the second surface adds 1900 m² to the
    // net area.
    const Anillo dos_ = {{447100, 4100000}, {447150, 4100000}, {447150, 4100040}, {447100, 4100040}};
    const Anillo hueco = {{447110, 4100010}, {447120, 4100010}, {447120, 4100020}, {447110, 4100020}};
    std::string gml = gmlParcelas({{"RECINTOS", uno, {}}});
    const std::string segunda = "<gml:surfaceMember><gml:Surface gml:id=\"S2\"><gml:patches><gml:PolygonPatch><gml:exterior>"
                                "<gml:LinearRing><gml:posList srsDimension=\"2\">" + posList(dos_) +
                                "</gml:posList></gml:LinearRing></gml:exterior><gml:interior><gml:LinearRing>"
                                "<gml:posList srsDimension=\"2\">" + posList(hueco) +
                                "</gml:posList></gml:LinearRing></gml:interior></gml:PolygonPatch></gml:patches>"
                                "</gml:Surface></gml:surfaceMember></gml:MultiSurface>";
    // The new member takes the place of the closing tag and brings that tag back at its own end,
    // so the document stays well formed with two surfaces in the same parcel.
    gml.replace(gml.find("</gml:MultiSurface>"), std::string("</gml:MultiSurface>").size(), segunda);
    const auto paginas = paginasDe(gml);
    std::vector<FilaVertice> esperadas = filasEsperadas(uno);
    anade(esperadas, filasEsperadas(dos_));
    anade(esperadas, filasEsperadas(hueco));
    EXPECT_EQ(filasPdf(paginas), esperadas);
    EXPECT_NE(lineaCon(paginas, "Superficie neta").find(dos(areaDe(uno) + areaDe(dos_) - areaDe(hueco))),
              std::string::npos);
    // With more than one surface the rows are numbered as "Recinto", and a hole says which one it
    // belongs to, since "Hueco 1" alone would be ambiguous.
    EXPECT_NE(lineaCon(paginas, "Recinto 1  "), "");
    EXPECT_NE(lineaCon(paginas, "Hueco 1 del recinto 2").find(dos(areaDe(hueco))), std::string::npos);
}
