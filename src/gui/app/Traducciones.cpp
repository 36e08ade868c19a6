#include "app/Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace gui {

namespace {
// The few texts of the file dialogs that Qt's Spanish translation leaves in
// English (the kind of a folder, a drive or a link in the "Tipo" column):
// asked before Qt's own, it answers only these.
class TraduccionPropia : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0 && qstrcmp(contexto, "QFileSystemModel") != 0)
            return {};
        static const struct {
            const char* ingles;
            const char* espanol;
        } textos[] = {{"Folder", "Carpeta"}, {"File Folder", "Carpeta de archivos"}, {"Drive", "Unidad"},
                      {"Shortcut", "Acceso directo"}, {"Alias", "Alias"}, {"Unknown", "Desconocido"}};
        for (const auto& t : textos)
            if (qstrcmp(texto, t.ingles) == 0) return QString::fromUtf8(t.espanol);
        return {};
    }
};
}  // namespace

bool instalaTraducciones() {
    static QTranslator* qt = nullptr;
    if (qt) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    QCoreApplication::installTranslator(new TraduccionPropia(QCoreApplication::instance()));
    qt = t;
    return true;
}

}  // namespace gui
