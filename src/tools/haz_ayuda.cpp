// Build tool: turns the help document's HTML source into "ayuda.pdf".
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

// Lays out an HTML file, read as UTF-8, as an A4 PDF. It returns 2 for a wrong number of arguments
// and 1 when the source cannot be opened. The page size, margins and resolution are set before
// printing because the document is paginated from them.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Uso: haz-ayuda ORIGEN.html DESTINO.pdf\n");
        return 2;
    }
    QFile origen(QString::fromLocal8Bit(argv[1]));
    if (!origen.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se puede leer %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 10));
    doc.setHtml(QString::fromUtf8(origen.readAll()));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle("Generador de Ficheros GML - Ayuda");
    pdf.setCreator("Generador de Ficheros GML");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    pdf.setResolution(300);
    doc.print(&pdf);
    return 0;
}
