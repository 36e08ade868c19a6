/*
 * Makes the three buttons that turn a window's data into a report: a PDF, printed pages or a CSV
 * listing. The public functions differ mainly in the function that gathers the DatosInforme; the
 * shared template calls it anew at each click, so the report follows the current data. The PDF and
 * the printout first ask for the signing lines through pideFirmante, while the listing goes
 * straight to the file dialog. In the two editors the gathering also looks for the last saved GML,
 * remembered as a property of the window, and names it only if its rings match.
 */
#include "informe/BotonesInforme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Impresion.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"
#include "informe/Listado.h"
#include "informe/Maquetacion.h"
#include "informe/Pdf.h"
#include "informe/PintorInforme.h"
#include "parcel/FQuelvar.h"

namespace gui {

namespace {

using gml::informe::DatosInforme;

// Whether two reports measure the same rings, vertex by vertex.
bool mismosAnillos(const DatosInforme& a, const DatosInforme& b) {
    // Counts are compared at each level before any indexing, so the loops never run past the end
    // of the second report.
    if (a.secciones.size() != b.secciones.size()) return false;
    for (std::size_t s = 0; s < a.secciones.size(); ++s) {
        const auto &ra = a.secciones[s].anillos, &rb = b.secciones[s].anillos;
        if (ra.size() != rb.size()) return false;
        for (std::size_t r = 0; r < ra.size(); ++r) {
            if (ra[r].vertices.size() != rb[r].vertices.size()) return false;
            // The order of the vertices counts: the same ring started at another vertex is taken
            // as different. Each coordinate may differ by up to 0.0001, so 100.00005 matches 100
            // but 100.0002 does not.
            for (std::size_t v = 0; v < ra[r].vertices.size(); ++v)
                if (std::abs(ra[r].vertices[v].X - rb[r].vertices[v].X) > 1e-4 ||
                    std::abs(ra[r].vertices[v].Y - rb[r].vertices[v].Y) > 1e-4)
                    return false;
        }
    }
    return true;
}

// The GML file last saved from the window (its status line), named in the
// report only when it holds what the editor shows now.
// The window keeps the last one it saw, as the status line moves on to
// other files (the report's own).
void anadeGmlGuardado(DatosInforme& d, QLabel* estado) {
    if (!estado) return;
    // The path is kept as a dynamic property of the window and not in the label, whose text the
    // next save replaces.
    QWidget* ventana = estado->window();
    const QString prefijo = "Guardado: ";
    if (estado->text().startsWith(prefijo)) {
        // Only the part after the prefix is taken: on Windows "Guardado: C:\a\b.gml" gives
        // "C:/a/b.gml".
        const QString visto = QDir::fromNativeSeparators(estado->text().mid(prefijo.size()));
        // Other extensions are ignored, so after saving b.gml and then a PDF the property still
        // holds b.gml.
        if (visto.endsWith(".gml", Qt::CaseInsensitive)) ventana->setProperty("gmlDelInforme", visto);
    }
    const QString ruta = ventana->property("gmlDelInforme").toString();
    // The path is empty until a GML has been seen, and the file may have been moved or deleted
    // since it was saved.
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) return;
    try {
        gml::PromptsCallados callado;
        DatosInforme delArchivo = gml::informe::datosArchivo(texto(ruta), callado);
        // d changes only here, after the file has been read completely, so a failed read or a
        // mismatch leaves it as it was.
        if (mismosAnillos(d, delArchivo)) d.archivos = std::move(delArchivo.archivos);
    } catch (const std::exception&) {
        // Not readable: the report names no file.
    }
}

// A reference "12/A 3" with extension "pdf" gives "12_A_3.pdf". Without a reference, or for a
// collection, the name is "informe.pdf".
std::string nombrePropuesto(const DatosInforme& d, const char* extension) {
    std::string base = d.referencia;
    for (char& c : base)
        if (c == '/' || c == '\\' || c == ':' || c == ' ') c = '_';
    if (base.empty() || d.clase == gml::informe::ClaseInforme::Coleccion) base = "informe";
    return base + "." + extension;
}

// Whether the file was written.
bool guardaPdf(DatosInforme d, QWidget* padre) {
    // The signing lines are asked for before the path. Backing out of either dialog returns false
    // with nothing written. d is a copy, so the signer does not reach the caller's data.
    const auto firmante = pideFirmante(padre);
    if (!firmante) return false;
    d.firmante = *firmante;
    const auto ruta = prompts().chooseSaveFile({"Documentos PDF|*.pdf", "pdf", "informe", nombrePropuesto(d, "pdf")});
    if (!ruta) return false;
    gml::informe::guardaInformePdf(d, *ruta, &prompts());
    return true;
}

void imprime(DatosInforme d, QWidget* padre) {
    const auto firmante = pideFirmante(padre);
    if (!firmante) return;
    d.firmante = *firmante;
    // One printer for the whole run, so the dialog keeps the user's choices.
    static QPrinter* const impresora = new QPrinter(QPrinter::HighResolution);
    // The printer is shared between runs, so A4 is set again before each dialog opens.
    impresora->setPageSize(QPageSize(QPageSize::A4));
    if (!dialogoImpresion(*impresora, padre)) return;
    const auto mide = mideQt();
    // The pages are laid out with widths measured by Qt in the same fonts that imprimePaginas
    // paints with, so line breaks and columns fit the printed text.
    imprimePaginas(gml::informe::maqueta(d, *mide), *impresora);
}

bool guardaListado(const DatosInforme& d) {
    const auto ruta = prompts().chooseSaveFile(
        {"Listados CSV (hoja de cálculo)|*.csv", "csv", "informe", nombrePropuesto(d, "csv")});
    if (!ruta) return false;
    gml::informe::guardaListado(d, *ruta);
    return true;
}

// estado points to the window's label pointer, not to the label, and is followed only at the
// click, so the label may be created after the buttons. datos is copied into the click handlers;
// whatever it refers to must outlive them.
template <typename Datos>
BotonesInforme botones(QWidget* padre, const char* sufijo, QLabel* const* estado, Datos datos) {
    auto nuevo = [&](const char* nombre, const char* texto, const char* pista) {
        // The suffix keeps object names apart when one window holds two sets: "BBInformePDF" with
        // "Multi" becomes "BBInformePDFMulti".
        const std::string n = std::string(nombre) + sufijo;
        auto* b = new QPushButton(QString::fromUtf8(texto), padre);
        b->setObjectName(QString::fromStdString(n));
        b->setToolTip(QString::fromUtf8(pista));
        return b;
    };
    BotonesInforme r{
        nuevo("BBInformePDF", "Informe PDF…", "Guarda el informe de coordenadas y superficies en PDF"),
        nuevo("BBImprimirInforme", "Imprimir informe…", "Imprime el informe de coordenadas y superficies"),
        nuevo("BBGuardarListado", "Guardar listado…",
              "Guarda la tabla de vértices como listado para una hoja de cálculo (CSV)"),
    };
    // window() gives the topmost widget above padre at this moment, and the handlers keep it as
    // parent of their dialogs, so padre must already be placed in its window.
    QWidget* ventana = padre->window();
    // The status line says where a file was saved, also after a failed save.
    auto guarda = [estado](const std::function<bool()>& accion) {
        runAction([&] {
            bool hecho = false;
            escribeSiempre([&] { hecho = accion(); }, [&] {
                if (estado && *estado) muestraGuardado(*estado, hecho);
            });
        });
    };
    // datos() is evaluated before guardaPdf opens its first dialog, so the report holds the data
    // as they were at the click. The button is also the context object, which ends the connection
    // when it is destroyed.
    QObject::connect(r.pdf, &QPushButton::clicked, r.pdf, [=] { guarda([&] { return guardaPdf(datos(), ventana); }); });
    // Printing saves no file, so it skips guarda and leaves the status line alone.
    QObject::connect(r.imprimir, &QPushButton::clicked, r.imprimir, [=] { runAction([&] { imprime(datos(), ventana); }); });
    QObject::connect(r.listado, &QPushButton::clicked, r.listado, [=] { guarda([&] { return guardaListado(datos()); }); });
    return r;
}

}  // namespace

std::optional<gml::informe::Firmante> pideFirmante(QWidget* padre) {
    QDialog d(padre);
    d.setObjectName("FDatosInforme");
    d.setWindowTitle("Datos del informe");
    auto* explica = new QLabel("Estas líneas aparecen en el informe; se recuerdan para la próxima vez. "
                               "Pueden dejarse en blanco.",
                               &d);
    explica->setWordWrap(true);
    // A default QSettings stores under the application's organisation and name, which must be set
    // before this runs.
    QSettings ajustes;
    auto* tecnico = control<QLineEdit>(&d, "ETecnico", ajustes.value("informe/tecnico").toString());
    auto* encargo = control<QLineEdit>(&d, "EEncargo", ajustes.value("informe/encargo").toString());
    auto* municipio = control<QLineEdit>(&d, "EMunicipio", ajustes.value("informe/municipio").toString());
    auto* formulario = new QFormLayout;
    formulario->addRow("Técnico", tecnico);
    formulario->addRow("Encargo", encargo);
    formulario->addRow("Municipio", municipio);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* raiz = new QVBoxLayout(&d);
    raiz->addWidget(explica);
    raiz->addLayout(formulario);
    raiz->addWidget(botones);
    // Backing out returns here, before anything is stored, so the remembered lines stay as they
    // were.
    if (mostrarModal(d) != QDialog::Accepted) return std::nullopt;
    ajustes.setValue("informe/tecnico", tecnico->text());
    ajustes.setValue("informe/encargo", encargo->text());
    ajustes.setValue("informe/municipio", municipio->text());
    // The settings keep the text as typed, while the report gets it without spaces at either end.
    // Lines left blank come back as empty strings inside a valid Firmante, which differs from the
    // nullopt of a cancelled dialog.
    return gml::informe::Firmante{texto(tecnico->text().trimmed()), texto(encargo->text().trimmed()),
                                  texto(municipio->text().trimmed())};
}

BotonesInforme botonesInformeParcela(TFQuelvar& v, QWidget* padre) {
    return botones(padre, "", &v.LEstado, [&v] {
        DatosInforme d = gml::informe::datosParcela(v.leeForm(), v.separador);
        // Must come after datosParcela, because it compares the rings just gathered with those of
        // the saved file.
        anadeGmlGuardado(d, v.LEstado);
        return d;
    });
}

BotonesInforme botonesInformeAgrupar(TFQuelvar& v, QWidget* padre) {
    // The data are read from files here and not from an editor, so there is no saved GML to
    // compare with.
    return botones(padre, "Multi", &v.LEstado, [&v] { return gml::informe::datosArchivos(v.archivosDestino()); });
}

BotonesInforme botonesInformeEdificio(TFGMLEdif& v, QWidget* padre) {
    return botones(padre, "", &v.LEstado, [&v] {
        DatosInforme d = gml::informe::datosEdificio(leeFormEdificio(v), v.Edificaciones, v.elemActual, v.separador);
        anadeGmlGuardado(d, v.LEstado);
        return d;
    });
}

}  // namespace gui
