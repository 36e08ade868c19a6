#include "app/Entorno.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <exception>
#include <utility>

#include "app/QtPrompts.h"

namespace gui {

namespace {
gml::Prompts* promptsActuales = nullptr;
std::function<int(QDialog&)> mostradorActual;
std::function<bool(const QString&)> abridorActual;
QStringList archivosDados;
QString guardado;

gml::Prompts& promptsBase() {
    static QtPrompts qt;
    return promptsActuales ? *promptsActuales : qt;
}

// Remembers, per kind of file, the folder of the last file chosen.
QString claveCarpeta(const gml::Dialogo& d) { return "carpetas/" + qtexto(d.clase); }

gml::Dialogo enSuCarpeta(const gml::Dialogo& d) {
    gml::Dialogo r = d;
    if (!d.clase.empty() && d.carpeta.empty()) r.carpeta = texto(QSettings().value(claveCarpeta(d)).toString());
    return r;
}

void recuerdaCarpeta(const gml::Dialogo& d, const std::string& ruta) {
    if (d.clase.empty() || ruta.empty()) return;
    QSettings().setValue(claveCarpeta(d), QFileInfo(qtexto(ruta)).absolutePath());
}

// What the windows talk to: the folders remembered and the files handed over,
// around the prompts that really answer.
class PromptsEscritorio : public gml::Prompts {
public:
    void message(const std::string& t) override { promptsBase().message(t); }
    void error(const std::string& t) override { promptsBase().error(t); }
    bool confirm(const std::string& t) override { return promptsBase().confirm(t); }
    std::optional<bool> confirmOrCancel(const std::string& t) override { return promptsBase().confirmOrCancel(t); }
    bool revisaHallazgos(const gml::InformeValidacion& i) override { return promptsBase().revisaHallazgos(i); }
    bool progreso(const std::string& t, double h) override { return promptsBase().progreso(t, h); }
    void finProgreso() override { promptsBase().finProgreso(); }
    std::optional<std::string> pideTexto(const std::string& t, const std::string& p) override {
        return promptsBase().pideTexto(t, p);
    }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo& d) override {
        if (!archivosDados.isEmpty()) return texto(archivosDados.takeFirst());
        auto r = promptsBase().chooseOpenFile(enSuCarpeta(d));
        if (r) recuerdaCarpeta(d, *r);
        return r;
    }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo& d) override {
        if (!archivosDados.isEmpty()) {
            std::vector<std::string> dados;
            for (const QString& f : std::exchange(archivosDados, {})) dados.push_back(texto(f));
            return dados;
        }
        auto r = promptsBase().chooseOpenFiles(enSuCarpeta(d));
        if (!r.empty()) recuerdaCarpeta(d, r.front());
        return r;
    }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo& d) override {
        auto r = promptsBase().chooseSaveFile(enSuCarpeta(d));
        guardado = r ? qtexto(*r) : QString();
        if (r) recuerdaCarpeta(d, *r);
        return r;
    }
};

class FiltroSalida : public QObject {
public:
    FiltroSalida(QObject* padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) runAction(accion_);
        return false;
    }

private:
    std::function<void()> accion_;
};
}  // namespace

gml::Prompts& prompts() {
    static PromptsEscritorio escritorio;
    return escritorio;
}

void setPrompts(gml::Prompts* p) { promptsActuales = p; }

ArchivoDado::ArchivoDado(const QStringList& rutas) { archivosDados = rutas; }
ArchivoDado::~ArchivoDado() { archivosDados.clear(); }

QString ultimoGuardado() { return guardado; }
void olvidaGuardado() { guardado.clear(); }

void runAction(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const std::exception& e) {
        prompts().error(e.what());
    } catch (...) {
        prompts().error("Error inesperado.");
    }
}

int mostrarModal(QDialog& ventana) {
    if (mostradorActual) return mostradorActual(ventana);
    centraEnPantalla(&ventana);
    return ventana.exec();
}

void setMostrador(std::function<int(QDialog&)> mostrador) { mostradorActual = std::move(mostrador); }

void abrirDocumento(const QString& ruta) {
    if (!QFileInfo::exists(ruta)) {
        prompts().error(texto("Error. No se encuentra el archivo " + QDir::toNativeSeparators(ruta) +
                              ". Compruebe que el programa está bien instalado."));
        return;
    }
    const bool abierto = abridorActual ? abridorActual(ruta) : QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    if (!abierto)
        prompts().error(texto("Error. No se ha podido abrir el archivo " + QDir::toNativeSeparators(ruta) +
                              ": no hay ningún programa en el equipo que lo abra. Ábralo usted desde su carpeta."));
}

void setAbridor(std::function<bool(const QString&)> abridor) { abridorActual = std::move(abridor); }

char separadorDecimal() {
    const QString punto = QLocale().decimalPoint();
    return punto == QStringLiteral(",") ? ',' : '.';
}

gml::Lineas lineas(const QPlainTextEdit* memo) { return gml::partirLineas(texto(memo->toPlainText())); }

void ponLineas(QPlainTextEdit* memo, const gml::Lineas& l) {
    if (lineas(memo) == l) return;  // keeps the cursor where it is when nothing changes
    memo->setPlainText(qtexto(gml::unirLineas(l)));
}

std::string texto(const QString& s) { return s.toStdString(); }
QString qtexto(const std::string& s) { return QString::fromStdString(s); }

void alSalir(QWidget* control, std::function<void()> accion) {
    control->installEventFilter(new FiltroSalida(control, std::move(accion)));
}

void centraEnPantalla(QWidget* ventana) {
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    ventana->adjustSize();
    QRect r = ventana->frameGeometry();
    r.moveCenter(pantalla->availableGeometry().center());
    ventana->move(r.topLeft());
}

}  // namespace gui
