/*
 * Turns coordinate columns, from an editor or from GML files, into the measured data of the
 * report. Each ring goes through anilloInforme, which pairs the texts, converts them and computes
 * sides, azimuths, perimeter and area. Rings gather in a section per parcel, or one for a whole
 * building, and the sections in a DatosInforme headed by reference, zone, date and file hashes.
 * The entry points for files parse and hash the same bytes, then reuse the functions that serve
 * the editors. Bad input leaves as an exception, so no partial report is returned.
 */
#include "informe/Datos.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "Version.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "building/LeeEdificio.h"
#include "coords/Numeros.h"
#include "informe/Sha256.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace gml::informe {

namespace {

constexpr double pi = 3.14159265358979323846;

// The lines of a column with at least one character besides blanks, without those blanks.
std::vector<std::string_view> conTexto(const Lineas& columna) {
    // The views point into the column's own text, so the result must not outlive the column.
    std::vector<std::string_view> r;
    r.reserve(columna.size());
    for (std::string_view l : columna)
        if (std::string_view t = quitaBlancos(l); !t.empty()) r.push_back(t);
    return r;
}

// Shoelace area about the first vertex (large coordinates lose no digits), never negative.
double area(const std::vector<VerticeInforme>& v) {
    // Twice the signed area; the sign depends on the ring's direction. The square (0,0), (0,10),
    // (10,10), (10,0) sums 0 - 100 - 100 + 0 = -200, which gives 100. The ring must not be empty,
    // since front() is read at once.
    double doble = 0;
    const double x0 = v.front().X, y0 = v.front().Y;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const VerticeInforme& a = v[i];
        const VerticeInforme& b = v[(i + 1) % v.size()];
        doble += (a.X - x0) * (b.Y - y0) - (b.X - x0) * (a.Y - y0);
    }
    return std::fabs(doble) / 2;
}

// The file's name without its folder.
std::string nombreArchivo(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// The index is the place in the full list, so skipped constructions still count: an unnamed one at
// index 2 is "Edificación 3" even if index 1 had no coordinates.
std::string nombreConstruccion(const std::string& nombre, std::size_t i) {
    return nombre.empty() ? "Edificación " + std::to_string(i + 1) : nombre;
}

// A construction's ring: a pool, a courtyard (interior) or a footprint.
void anadeConstruccion(SeccionInforme& s, const std::string& nombre, const std::string& tipo, const std::string& e_i,
                       const Lineas& x, const Lineas& y, char separador, std::size_t i) {
    // Skipped only when both columns are empty; with one filled, anilloInforme gets it and throws
    // for the differing counts.
    if (lineasNoVacias(x) == 0 && lineasNoVacias(y) == 0) return;
    const ClaseAnillo clase =
        tipo == "Piscina" ? ClaseAnillo::Piscina : (e_i == "Interior" ? ClaseAnillo::Hueco : ClaseAnillo::Exterior);
    // The pool test comes first, so a pool marked "Interior" stays a pool and is not subtracted as
    // a courtyard.
    AnilloInforme a = anilloInforme(x, y, separador, nombreConstruccion(nombre, i), clase);
    a.detalle = tipo;
    // Type "Piscina" with mark "Interior" gives "Piscina, Interior"; without a type, just
    // "Interior".
    if (!e_i.empty()) a.detalle += (a.detalle.empty() ? "" : ", ") + e_i;
    s.anillos.push_back(std::move(a));
}

void sistema(DatosInforme& d, const std::string& huso) {
    d.huso = huso;
    // The code goes in first because nombreSistema reads it from the same object.
    d.epsg = codigoEPSG(huso);
    d.nombreSistema = nombreSistema(d.epsg);
}

DatosInforme base(ClaseInforme clase) {
    DatosInforme d;
    d.clase = clase;
    d.fecha = fechaHoy();
    d.programa = nombrePrograma();
    return d;
}

SeccionInforme seccionParcela(const FormParcela& f, char separador, std::size_t indice) {
    SeccionInforme s;
    s.referencia = f.ERefCatas;
    // The index counts from zero and only serves a parcel without reference: index 0 is titled
    // "Parcela 1".
    s.titulo = f.ERefCatas.empty() ? "Parcela " + std::to_string(indice + 1) : "Parcela " + f.ERefCatas;
    s.anillos.push_back(anilloInforme(f.MX, f.MY, separador, "Exterior"));
    for (std::size_t h = 0; h < f.huecos.size(); ++h)
        s.anillos.push_back(
            anilloInforme(f.huecos[h].MX, f.huecos[h].MY, separador, "Hueco " + std::to_string(h + 1), ClaseAnillo::Hueco));
    return s;
}

// A parcel made of several surfaces (a grouping into one parcel, a parcel of
// the cadastre in several parts): the reading takes its first polygon; the
// others are measured too, each exterior with its holes.
void anadeOtrosRecintos(const pugi::xml_document& doc, DatosInforme& d) {
    std::vector<pugi::xml_node> nodos;
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n; n = r.siguiente())
        if (r.local() == "CadastralParcel") nodos.push_back(n);
    // From here node i is paired with section i by order alone, so this must run on the document
    // the sections came from, before they are merged with others.
    if (nodos.size() != d.secciones.size()) return;  // polygons without parcels: one section each already
    for (std::size_t i = 0; i < nodos.size(); ++i) {
        const std::vector<PoligonoGml> poligonos = poligonosDe(nodos[i]);
        // Only parcels of several polygons are renamed: "Exterior" becomes "Recinto 1" and "Hueco
        // 2" becomes "Hueco 2 del recinto 1".
        if (poligonos.size() > 1)
            for (AnilloInforme& a : d.secciones[i].anillos)
                a.nombre = a.clase == ClaseAnillo::Exterior ? "Recinto 1" : a.nombre + " del recinto 1";
        // Starts at 1 because polygon 0 is already in the section.
        for (std::size_t k = 1; k < poligonos.size(); ++k) {
            const std::string recinto = std::to_string(k + 1);
            Lineas X, Y;
            leePosiciones(poligonos[k].exterior, X, Y);
            d.secciones[i].anillos.push_back(anilloInforme(X, Y, '.', "Recinto " + recinto));
            for (std::size_t h = 0; h < poligonos[k].interiores.size(); ++h) {
                Lineas hx, hy;
                leePosiciones(poligonos[k].interiores[h], hx, hy);
                d.secciones[i].anillos.push_back(anilloInforme(
                    hx, hy, '.', "Hueco " + std::to_string(h + 1) + " del recinto " + recinto, ClaseAnillo::Hueco));
            }
        }
    }
}

}  // namespace

std::string conComa(std::string_view numero) {
    std::string r(quitaBlancos(numero));
    for (char& c : r)
        if (c == '.') c = ',';
    return r;
}

std::string dosDecimales(double v) {
    char b[64];
    // to_chars ignores the locale, so the separator is a point for conComa to replace.
    const auto fin = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2).ptr;
    std::string r(b, fin);
    // A tiny negative such as -0.004 rounds to "-0.00"; the sign is dropped.
    if (r == "-0.00") r = "0.00";
    return conComa(r);
}

std::string textoAzimut(double grados) {
    // Rounded to whole seconds before splitting, so 60 seconds can never appear. 123.7517 becomes
    // 445506 s, that is 123° 45′ 06″, while 359.9999 rounds up to 1296000 s and the remainder
    // turns it into 0.
    long segundos = std::lround(grados * 3600);
    segundos %= 360L * 3600;
    // The remainder keeps the sign of a negative angle: -90 gives -324000 s, and adding a full
    // turn makes it 270°.
    if (segundos < 0) segundos += 360L * 3600;
    char b[48];
    std::snprintf(b, sizeof b, "%ld° %02ld′ %02ld″", segundos / 3600, segundos / 60 % 60, segundos % 60);
    return b;
}

AnilloInforme anilloInforme(const Lineas& MX, const Lineas& MY, char separador, std::string nombre, ClaseAnillo clase) {
    // Blank lines are dropped in each column on its own, so the i-th remaining X pairs with the
    // i-th remaining Y, whatever rows they stood on.
    const std::vector<std::string_view> xs = conTexto(MX), ys = conTexto(MY);
    if (xs.size() != ys.size()) throw Error(textos::mismoNumeroCoordenadas);
    AnilloInforme a;
    a.nombre = std::move(nombre);
    a.clase = clase;
    a.vertices.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        VerticeInforme v;
        v.X = MiStrToFloat(xs[i], separador);
        v.Y = MiStrToFloat(ys[i], separador);
        v.x = conComa(xs[i]);
        v.y = conComa(ys[i]);
        a.vertices.push_back(std::move(v));
    }
    // The closing repetition of the first vertex is no vertex of its own.
    if (a.vertices.size() > 1 && a.vertices.back().X == a.vertices.front().X &&
        a.vertices.back().Y == a.vertices.front().Y)
        a.vertices.pop_back();
    // Counted after the closing vertex is gone: A, B, C, A leaves three and passes; A, B, A leaves
    // two and throws. The exact comparison above is of values, so texts written differently can
    // still close the ring.
    if (a.vertices.size() < 3) throw Error(textos::minimoTresCoordenadas);
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        VerticeInforme& v = a.vertices[i];
        // The remainder wraps the last vertex to the first, so the closing side is measured and
        // enters the perimeter.
        const VerticeInforme& w = a.vertices[(i + 1) % a.vertices.size()];
        const double dx = w.X - v.X, dy = w.Y - v.Y;
        v.distancia = std::hypot(dx, dy);
        // dx goes first, unlike the usual atan2(y, x), to measure clockwise from north: a side due
        // east gives 90, one due west gives -90 and then 270.
        double az = std::atan2(dx, dy) * 180 / pi;
        if (az < 0) az += 360;
        v.azimut = az;
        a.perimetro += v.distancia;
    }
    a.area = area(a.vertices);
    return a;
}

// Ring areas carry no sign, so the class decides: an exterior of 100 with a hole of 20 gives 80,
// and pools change nothing.
double superficieNeta(const SeccionInforme& s) {
    double r = 0;
    for (const AnilloInforme& a : s.anillos) {
        if (a.clase == ClaseAnillo::Exterior) r += a.area;
        if (a.clase == ClaseAnillo::Hueco) r -= a.area;
    }
    return r;
}

double superficiePiscinas(const SeccionInforme& s) {
    double r = 0;
    for (const AnilloInforme& a : s.anillos)
        if (a.clase == ClaseAnillo::Piscina) r += a.area;
    return r;
}

DatosInforme datosParcela(const FormParcela& f, char separador) {
    DatosInforme d = base(ClaseInforme::Parcela);
    d.referencia = f.ERefCatas;
    sistema(d, f.CBHuso);
    d.secciones.push_back(seccionParcela(f, separador, 0));
    return d;
}

DatosInforme datosParcelas(const std::vector<FormParcela>& parcelas) {
    if (parcelas.empty()) throw Error("Error. El archivo no contiene ninguna parcela.");
    DatosInforme d = base(parcelas.size() == 1 ? ClaseInforme::Parcela : ClaseInforme::Coleccion);
    d.referencia = parcelas.size() == 1 ? parcelas[0].ERefCatas : std::to_string(parcelas.size()) + " parcelas";
    sistema(d, parcelas[0].CBHuso);
    // Parcels read from a file use the point as separator, whatever the editor is set to.
    for (std::size_t i = 0; i < parcelas.size(); ++i) d.secciones.push_back(seccionParcela(parcelas[i], '.', i));
    return d;
}

DatosInforme datosEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador) {
    DatosInforme d = base(ClaseInforme::Edificio);
    d.referencia = f.ERefCatas;
    d.supConstruida = f.ESuptot;
    sistema(d, f.CBHuso);
    SeccionInforme s;
    s.referencia = f.ERefCatas;
    s.titulo = f.ERefCatas.empty() ? "Edificio" : "Edificio " + f.ERefCatas;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        // The construction in the editor as the editor shows it.
        if (static_cast<int>(i) == elemActual)
            anadeConstruccion(s, f.editor.EArchivoDXF, f.editor.CBTipo, f.editor.CBIE, f.editor.MX, f.editor.MY,
                              separador, i);
        else
            anadeConstruccion(s, lista[i].nombre, lista[i].tipo, lista[i].e_i, lista[i].coorx, lista[i].coory,
                              separador, i);
    }
    // Reached when every construction was skipped or the list is empty.
    if (s.anillos.empty()) throw Error("Error. Ninguna edificación tiene coordenadas: no hay nada que medir.");
    d.secciones.push_back(std::move(s));
    return d;
}

DatosInforme datosDocumento(const pugi::xml_document& doc, std::string_view nombreArchivo, std::string_view bytes,
                            Prompts& prompts) {
    const ContenidoGml contenido = contenidoGml(doc);
    DatosInforme d;
    if (contenido.tipo == TipoGml::Edificio) {
        FormEdificio f;
        const ConstruccionesEdificio lista(doc, contenido, f, prompts);
        Edificaciones todas(lista.size());
        for (std::size_t i = 0; i < lista.size(); ++i) lista.lee(i, todas[i]);
        // Index -1 matches no construction, so all are taken from the list and none from the
        // editor fields of f.
        d = datosEdificio(f, todas, -1, '.');
    } else {
        d = datosParcelas(leeParcelas(doc));
        anadeOtrosRecintos(doc, d);
    }
    // The hash is of the bytes received, so the caller must pass the ones the document was parsed
    // from.
    d.archivos.push_back({std::string(nombreArchivo), sha256Hex(bytes)});
    return d;
}

DatosInforme datosArchivo(const std::string& ruta, Prompts& prompts) {
    // Read once for both parsing and hashing, so the hash belongs to the content measured even if
    // the file changes meanwhile.
    const std::string bytes = leeArchivo(ruta);
    pugi::xml_document doc;
    cargaDocumentoTexto(doc, bytes, ruta);
    return datosDocumento(doc, nombreArchivo(ruta), bytes, prompts);
}

DatosInforme datosArchivos(const std::vector<std::string>& rutas) {
    if (rutas.empty()) throw Error("Error. No hay archivos en la lista de la derecha.");
    std::vector<DatosInforme> partes;
    std::vector<FormParcela> parcelas;  // only what heads the report: reference and zone
    for (const std::string& ruta : rutas) {
        const std::string bytes = leeArchivo(ruta);
        pugi::xml_document doc;
        cargaDocumentoTexto(doc, bytes, ruta);
        const std::string nombre = nombreArchivo(ruta);
        if (contenidoGml(doc).tipo == TipoGml::Edificio)
            throw Error("Error. El archivo \"" + nombre + "\" es de un edificio: el informe de la lista sólo toma parcelas.");
        std::vector<FormParcela> deEste = leeParcelas(doc);
        DatosInforme parte = datosParcelas(deEste);
        // Done file by file, while the sections still match this document's parcels one to one.
        anadeOtrosRecintos(doc, parte);
        parte.archivos.push_back({nombre, sha256Hex(bytes)});
        // Moved only now, after datosParcelas has read them.
        for (FormParcela& f : deEste) parcelas.push_back(std::move(f));
        partes.push_back(std::move(parte));
    }
    // Called for the heading: class, reference or count, and zone of the first parcel. Its
    // sections are cleared because those in partes also hold the further polygons.
    DatosInforme d = datosParcelas(parcelas);
    d.secciones.clear();
    for (DatosInforme& p : partes) {
        for (SeccionInforme& s : p.secciones) d.secciones.push_back(std::move(s));
        for (ArchivoInforme& a : p.archivos) d.archivos.push_back(std::move(a));
    }
    // Sections named by their place in the whole list.
    for (std::size_t i = 0; i < d.secciones.size(); ++i)
        if (d.secciones[i].referencia.empty()) d.secciones[i].titulo = "Parcela " + std::to_string(i + 1);
    return d;
}

ArchivoInforme archivoInforme(const std::string& ruta) {
    return {nombreArchivo(ruta), sha256Hex(leeArchivo(ruta))};
}

std::string nombreSistema(std::string_view epsg) {
    // Stays 0 when the text does not start with a number, which matches no range and returns an
    // empty name.
    int codigo = 0;
    std::from_chars(epsg.data(), epsg.data() + epsg.size(), codigo);
    // The zone is the code less a fixed base: 25830 - 25800 = 30. For REGCAN95, 4082 - 4055 = 27
    // and 4083 gives 28.
    if (codigo >= 25828 && codigo <= 25831) return "ETRS89 / UTM zona " + std::to_string(codigo - 25800) + "N";
    if (codigo >= 32627 && codigo <= 32631) return "WGS 84 / UTM zona " + std::to_string(codigo - 32600) + "N";
    if (codigo == 4082 || codigo == 4083) return "REGCAN95 / UTM zona " + std::to_string(codigo - 4055) + "N";
    return "";
}

std::string fechaHoy() {
    const std::time_t ahora = std::time(nullptr);
    std::tm t{};
    // Local time, written to our own struct instead of the shared buffer that localtime uses.
    localtime_r(&ahora, &t);
    char b[16];
    std::strftime(b, sizeof b, "%d/%m/%Y", &t);
    return b;
}

std::string nombrePrograma() { return std::string(textos::tituloAplicacion) + " " + versionPrograma; }

}  // namespace gml::informe
