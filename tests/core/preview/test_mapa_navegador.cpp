// The web map page in a real browser: headless Chromium loads the page from a
// loopback server that also stands in for the map library's host and the two
// map services, so no request leaves the machine. A small script added by the
// test writes the map's centre and the drawn outlines into the page.
#include <gtest/gtest.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "coords/Numeros.h"
#include "preview/PaginaWeb.h"

namespace fs = std::filesystem;
using namespace gml;

namespace {

// Finds the first occurrence of the key and reads the number that starts right after it. The key
// has to carry its quotes and colon, as in "\"lat\":", because std::from_chars skips no blanks and
// JSON.stringify writes none after the colon. A missing key throws with the whole text, so the
// failure shows what the page wrote; a value that is not a number comes back as 0.
double numeroTras(const std::string& texto, const std::string& clave) {
    const auto p = texto.find(clave);
    if (p == std::string::npos) throw std::runtime_error("falta " + clave + " en: " + texto);
    double v = 0;
    const char* inicio = texto.data() + p + clave.size();
    std::from_chars(inicio, texto.data() + texto.size(), v);
    return v;
}

// Longitude and latitude of a projected point, by PROJ.
std::pair<double, double> lonLat(double x, double y, const std::string& epsg) {
    // The coordinates go to cs2cs with a decimal point whatever separator the form uses, and -f
    // %.12f asks for decimal degrees instead of degrees, minutes and seconds.
    const std::string r = prueba::ejecuta("echo " + prueba::comillas(textoNumeroPunto(x) + " " + textoNumeroPunto(y)) +
                                          " | cs2cs -f %.12f EPSG:" + epsg + " EPSG:4326")
                              .salida;
    // EPSG:4326 puts latitude first, so the first number read is the latitude; the pair returned
    // is the other way round, longitude first.
    double lat = 0, lon = 0;
    const char* p = r.data();
    const char* fin = r.data() + r.size();
    // from_chars stops at the first character after the number and does not skip blanks, so the
    // loop has to step over the tab before the second read.
    p = std::from_chars(p, fin, lat).ptr;
    while (p < fin && (*p == '\t' || *p == ' ')) ++p;
    std::from_chars(p, fin, lon);
    return {lon, lat};
}

// Takes the place of the closing body tag, so it runs after the page's own scripts and needs the
// global "map" they create. If the library did not load, getCenter fails before the pre element is
// added, and its absence is how the tests know that no map was made. Each drawn outline is one svg
// path in Leaflet's overlay pane, which gives the count.
const char* const kScriptPrueba =
    "<script>var c = map.getCenter(); var r = document.createElement('pre'); r.id = 'resultado';"
    "r.textContent = JSON.stringify({lat: c.lat, lng: c.lng,"
    " caminos: document.querySelectorAll('.leaflet-overlay-pane svg path').length});"
    "document.body.appendChild(r);</script>\r\n</body>";

class MapaNavegador : public ::testing::Test {
protected:
    fs::path carpeta;
    // 0 means that no server was started; TearDown must not pass it to kill, since process 0
    // stands for the whole process group of the test.
    pid_t servidor = 0;
    std::string base;
    // Kept because abre returns just the script's result, while the page's messages to the user
    // have to be looked for in the rest of the document.
    std::string ultimoDom;  // the whole page as the browser left it

    // A failed ASSERT here skips the test body but TearDown still runs, which is why the folder
    // and the process number are checked there before use.
    void SetUp() override {
        const fs::path rt = GML_RUNTIME_DIR;
        for (const char* f : {"leaflet.wms.js", "Proj4Leaflet/lib/proj4-compressed.js", "Proj4Leaflet/src/proj4leaflet.js",
                              "leaflet@1.2.0/dist/leaflet.js"})
            ASSERT_TRUE(fs::exists(rt / f)) << (rt / f) << " no está: ejecute scripts/setup";
        carpeta = prueba::carpetaNueva("mapa_navegador");
        // Links make the library reachable under the server's root without copying it; removing
        // the folder later deletes the links and not what they point to.
        for (const char* f : {"leaflet.wms.js", "Proj4Leaflet", "leaflet@1.2.0"}) fs::create_symlink(rt / f, carpeta / f);
        // Port 0 lets the system pick a free one, so parallel runs do not clash. The number is
        // written under a temporary name and then renamed, so whoever sees "puerto" finds it
        // complete. The handler serves the working directory, hence the script is started inside
        // the test's folder.
        prueba::escribe(carpeta / "servidor.py",
                        "import http.server, os, sys\n"
                        "class H(http.server.SimpleHTTPRequestHandler):\n"
                        "    def log_message(self, *a): pass\n"
                        "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), H)\n"
                        "open('puerto.tmp', 'w').write(str(s.server_address[1]))\n"
                        "os.replace('puerto.tmp', 'puerto')\n"
                        "s.serve_forever()\n");
        // The server's own output is thrown away, so the captured text is just the process number
        // printed by echo.
        const std::string pid = prueba::ejecuta("python3 servidor.py >/dev/null 2>&1 & echo $!", carpeta).salida;
        servidor = static_cast<pid_t>(std::atoi(pid.c_str()));
        ASSERT_GT(servidor, 0);
        // Waits at most 200 times 50 ms, ten seconds, for the port file.
        for (int i = 0; i < 200 && !fs::exists(carpeta / "puerto"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(carpeta / "puerto")) << "el servidor local no arrancó";
        base = "http://127.0.0.1:" + leeArchivo((carpeta / "puerto").string());
    }

    void TearDown() override {
        if (servidor > 0) kill(servidor, SIGTERM);
        std::error_code ec;
        if (!carpeta.empty()) fs::remove_all(carpeta, ec);
    }

    // Loads the page in the browser and returns what the test's script wrote.
    std::string abre(const std::string& nombre, std::string pagina) {
        // The page is taken by value because it is changed here. The 7 is the length of "</body>",
        // which the inserted text ends with again.
        const auto fin = pagina.rfind("</body>");
        pagina.replace(fin, 7, kScriptPrueba);
        guardaAtomico((carpeta / nombre).string(), pagina);
        // A profile for each page name keeps the cache of one load from serving the next, which
        // matters when two pages differ only in where the library comes from.
        const std::string perfil = (carpeta / ("perfil_" + nombre)).string();
        // The browser prints the document as it stands after the scripts have run, with up to 5000
        // ms of virtual time for them; timeout ends a browser that hangs.
        const std::string dom =
            prueba::ejecuta("timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
                            "--disable-background-networking --disable-component-update --disable-sync --user-data-dir=" +
                            prueba::comillas(perfil) + " --virtual-time-budget=5000 --dump-dom " +
                            prueba::comillas(base + "/" + nombre))
                .salida;
        ultimoDom = dom;
        // The script's source creates the element by calls and does not contain this tag, so the
        // search finds only the element it added.
        const auto p = dom.find("<pre id=\"resultado\">");
        if (p == std::string::npos) return "";
        return dom.substr(p, dom.find("</pre>", p) - p);
    }
};

// Builds a form with a 40 m square, a 10 m hole inside it and an 8 m pool starting 60 m to the
// east. The columns MX and MY hold the big square, so its first corner (x, y) is the point the
// page centres on.
FormMapa edificio(const char* huso, double x, double y, char sep) {
    auto t = [sep](double v) { return textoNumero(v, sep); };
    // The ring is closed: five vertices, the last equal to the first.
    auto cuadrado = [&](double x0, double y0, double lado) {
        return std::pair<Lineas, Lineas>{{t(x0), t(x0 + lado), t(x0 + lado), t(x0), t(x0)},
                                         {t(y0), t(y0), t(y0 + lado), t(y0 + lado), t(y0)}};
    };
    FormMapa f;
    f.CBHuso = huso;
    f.separador = sep;
    auto [ex, ey] = cuadrado(x, y, 40);
    auto [ix, iy] = cuadrado(x + 10, y + 10, 10);
    auto [px, py] = cuadrado(x + 60, y, 8);
    f.Edificaciones = {{1, "a", "Edificación", "Exterior", ex, ey},
                       {2, "b", "Edificación", "Interior", ix, iy},
                       {3, "c", "Piscina", "Exterior", px, py}};
    f.MX = ex;
    f.MY = ey;
    return f;
}

}  // namespace

TEST_F(MapaNavegador, PoligonosYCentroEnCadaHuso) {
    ASSERT_TRUE(prueba::hayPrograma("chromium")) << "falta chromium";
    ASSERT_TRUE(prueba::hayPrograma("cs2cs")) << "falta cs2cs (proj-bin)";
    const ExtremosMapa local{base, base, base};
    struct Caso { const char* huso; const char* epsg; double x, y; char sep; bool todas; };
    const Caso casos[] = {
        {"29", "25829", 537000.5, 4701000.25, '.', true},
        {"30", "25830", 440000.75, 4474000.5, '.', true},
        {"31", "25831", 430000.5, 4581000.25, ',', true},  // typed with decimal commas
        {"28", "32628", 352000.25, 3110000.5, '.', true},
        {"30", "25830", 440000.75, 4474000.5, '.', false},  // the page of the construction being edited
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.huso) + (c.todas ? " todas" : " una"));
        const FormMapa f = edificio(c.huso, c.x, c.y, c.sep);
        ScriptedPrompts p;
        const std::string nombre = std::string("huso") + c.huso + (c.todas ? "_todas" : "_una") + ".html";
        const std::string r =
            abre(nombre, c.todas ? paginaEdificio(f, local, p) : paginaConstruccion(f, local, p));
        ASSERT_FALSE(r.empty()) << "la página no llegó a dibujar el mapa";
        // The building page draws the three stored outlines; the construction page draws just the
        // one in MX and MY.
        EXPECT_EQ(numeroTras(r, "\"caminos\":"), c.todas ? 3 : 1);
        const auto [lon, lat] = lonLat(c.x, c.y, c.epsg);
        // A millionth of a degree is about 11 cm of latitude, so a wrong zone or swapped axes
        // would show clearly.
        EXPECT_NEAR(numeroTras(r, "\"lng\":"), lon, 1e-6);
        EXPECT_NEAR(numeroTras(r, "\"lat\":"), lat, 1e-6);
    }
}

// The page carries a hash of the library, and one added newline is enough for the browser to
// refuse it. The unaltered load comes first to show that the empty result of the second is due to
// the change and not to the set-up.
TEST_F(MapaNavegador, UnaBibliotecaAlteradaNoSeEjecuta) {
    // The same library with one byte more, served from another folder.
    const fs::path alterada = carpeta / "alterada" / "leaflet@1.2.0" / "dist";
    fs::create_directories(alterada);
    for (const char* f : {"leaflet.js", "leaflet.css"})
        guardaAtomico((alterada / f).string(), leeArchivo((carpeta / "leaflet@1.2.0" / "dist" / f).string()) + "\n");
    const FormMapa f = edificio("30", 440000.75, 4474000.5, '.');
    ScriptedPrompts p;
    EXPECT_FALSE(abre("original.html", paginaEdificio(f, {base, base, base}, p)).empty());
    EXPECT_TRUE(abre("alterada.html", paginaEdificio(f, {base + "/alterada", base, base}, p)).empty());
}

TEST_F(MapaNavegador, CopiaLocalYServiciosQueNoResponden) {
    ASSERT_TRUE(prueba::hayPrograma("chromium")) << "falta chromium";
    // The library beside the page; nothing answers where the map services should be.
    ExtremosMapa e{"https://biblioteca.invalid", "http://127.0.0.1:9", "http://127.0.0.1:9"};
    usaBibliotecaLocal(e, carpeta.string());
    ASSERT_EQ(e.lib, ".");
    const FormMapa f = edificio("30", 440000.75, 4474000.5, '.');
    ScriptedPrompts p;
    const std::string r = abre("sin_servicios.html", paginaEdificio(f, e, p));
    ASSERT_FALSE(r.empty()) << "la página no dibujó el mapa con la copia local";
    // The outlines come from the page itself, so they are drawn even when no map image arrives.
    EXPECT_EQ(numeroTras(r, "\"caminos\":"), 3);
    EXPECT_NE(ultimoDom.find("No se puede conectar con los servicios de mapas"), std::string::npos) << ultimoDom;

    // Neither copy nor host for the library: the page says so.
    abre("sin_biblioteca.html", paginaEdificio(f, {"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"}, p));
    // These addresses did not go through usaBibliotecaLocal, so the copy in the folder is not
    // used. The text abre returns is ignored, as the message is sought in the whole document.
    EXPECT_NE(ultimoDom.find("No se ha podido cargar la biblioteca del mapa"), std::string::npos) << ultimoDom;
}
