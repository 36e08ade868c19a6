/*
 * Connects the windows to the user and the desktop: questions, modal showing, opening documents,
 * error handling and small text helpers. A window calls prompts(), whose single forwarding object
 * adds remembered folders and handed-over files, then passes the question to promptsBase(), which
 * picks the replacement set by setPrompts() or the Qt prompts. The replacements, the files still
 * to hand over and the last saved path are file-level variables that these functions share.
 * runAction() turns what an action throws into an error box, and the focus filter installed by
 * alSalir() runs its action through it too.
 */
#include "app/Entorno.h"

#include "app/Errores.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QCoreApplication>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <exception>
#include <new>
#include <utility>

#include "app/Errores.h"
#include "app/QtPrompts.h"

namespace gui {

namespace {
// Not owned: an object given to setPrompts() must outlive its use here, until another one or
// nullptr takes its place.
gml::Prompts* promptsActuales = nullptr;
std::function<int(QDialog&)> mostradorActual;
std::function<bool(const QString&)> abridorActual;
QStringList archivosDados;
QString guardado;

// Picks the answering object again on every call, so setPrompts() takes effect at once even for
// references already taken from prompts().
gml::Prompts& promptsBase() {
    static QtPrompts qt;
    return promptsActuales ? *promptsActuales : qt;
}

// Remembers, per kind of file, the folder of the last file chosen.
QString claveCarpeta(const gml::Dialogo& d) { return "carpetas/" + qtexto(d.clase); }

// Returns a copy with the remembered folder filled in. A folder set by the caller wins, and a
// dialog with an empty `clase` has no memory. With nothing stored yet the value reads as an empty
// string, so `carpeta` stays empty.
gml::Dialogo enSuCarpeta(const gml::Dialogo& d) {
    gml::Dialogo r = d;
    if (!d.clase.empty() && d.carpeta.empty()) r.carpeta = texto(QSettings().value(claveCarpeta(d)).toString());
    return r;
}

// Stores the folder, not the file: choosing /datos/obra/a.gml stores /datos/obra under the key of
// its `clase`.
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
    std::optional<int> elige(const std::string& t, const std::vector<std::string>& b, int d) override {
        return promptsBase().elige(t, b, d);
    }
    bool progreso(const std::string& t, double hecho) override { return promptsBase().progreso(t, hecho); }
    void finProgreso() override { promptsBase().finProgreso(); }
    std::optional<std::string> pideTexto(const std::string& t, const std::string& p) override {
        return promptsBase().pideTexto(t, p);
    }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo& d) override {
        // takeFirst() uses up one file per dialog, so with two files given a second one-file
        // dialog gets the second. Handed-over files return before recuerdaCarpeta(), so they leave
        // the remembered folder as it was.
        if (!archivosDados.isEmpty()) return texto(archivosDados.takeFirst());
        auto r = promptsBase().chooseOpenFile(enSuCarpeta(d));
        if (r) recuerdaCarpeta(d, *r);
        return r;
    }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo& d) override {
        if (!archivosDados.isEmpty()) {
            std::vector<std::string> dados;
            // std::exchange() empties the shared list while handing its contents to the loop, so a
            // later dialog in the same action is really shown.
            for (const QString& f : std::exchange(archivosDados, {})) dados.push_back(texto(f));
            return dados;
        }
        auto r = promptsBase().chooseOpenFiles(enSuCarpeta(d));
        if (!r.empty()) recuerdaCarpeta(d, r.front());
        return r;
    }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo& d) override {
        auto r = promptsBase().chooseSaveFile(enSuCarpeta(d));
        // Set before returning on both outcomes, so a cancelled dialog clears the path of an
        // earlier save.
        guardado = r ? qtexto(*r) : QString();
        if (r) recuerdaCarpeta(d, *r);
        return r;
    }
    std::optional<std::string> chooseFolder(const gml::Dialogo& d) override {
        return promptsBase().chooseFolder(enSuCarpeta(d));
    }
};

// Says that the desktop could not open `ruta`, naming its folder so that the
// user can open it by hand.
void noSeHaAbierto(const QString& ruta) {
    const QFileInfo f(ruta);
    prompts().error(texto("Error. No se ha podido abrir el archivo " + QDir::toNativeSeparators(f.absoluteFilePath()) +
                          ": no hay ningún programa en el equipo que lo abra. Ábralo usted desde su carpeta, " +
                          QDir::toNativeSeparators(f.absolutePath()) + "."));
}

// The desktop's opener (xdg-open) started on the file: its answer comes when
// it ends, so a browser or viewer that does not start (none installed, one
// that refuses to run as root) is told as soon as it says so. Without the
// opener, Qt's own way, which only knows whether it started one.
bool abreConElEscritorio(const QString& ruta) {
    const QString abridor = QStandardPaths::findExecutable("xdg-open");
    if (abridor.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    // The process outlives this function: the application object is its parent, and the handlers
    // below release it with deleteLater() once it has ended or failed to start.
    auto* proceso = new QProcess(QCoreApplication::instance());
    proceso->setProgram(abridor);
    proceso->setArguments({ruta});
    proceso->setStandardInputFile(QProcess::nullDevice());
    proceso->setStandardOutputFile(QProcess::nullDevice());
    proceso->setStandardErrorFile(QProcess::nullDevice());
    // Both handlers are connected before start(), so that no result is missed.
    QObject::connect(proceso, &QProcess::finished, proceso, [proceso, ruta](int codigo, QProcess::ExitStatus estado) {
        proceso->deleteLater();
        if (codigo != 0 || estado != QProcess::NormalExit) noSeHaAbierto(ruta);
    });
    QObject::connect(proceso, &QProcess::errorOccurred, proceso, [proceso, ruta](QProcess::ProcessError e) {
        // A process that never started emits no finished(), so that case is told here. A crash
        // emits both signals and is left to the finished() handler, which keeps it to one message.
        if (e != QProcess::FailedToStart) return;
        proceso->deleteLater();
        noSeHaAbierto(ruta);
    });
    proceso->start();
    // True means only that the opener was launched. A later failure reaches the user through the
    // handlers, not through this result.
    return true;
}

// Runs its action on FocusOut. It is a child of the watched control and is deleted with it.
class FiltroSalida : public QObject {
public:
    FiltroSalida(QObject* padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // runAction() keeps an exception of the action from travelling out through Qt's event
        // delivery.
        if (e->type() == QEvent::FocusOut) runAction(accion_);
        // False lets the control go on to handle the event itself; true would swallow its focus
        // change.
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

// The list is shared, not held by the object: a second ArchivoDado replaces it, and the end of
// either one empties it.
ArchivoDado::ArchivoDado(const QStringList& rutas) { archivosDados = rutas; }
ArchivoDado::~ArchivoDado() { archivosDados.clear(); }

QString ultimoGuardado() { return guardado; }
void olvidaGuardado() { guardado.clear(); }

void runAction(const std::function<void()>& accion, const std::string& que) {
    // The progress of long work closes however the action ends, before any message.
    try {
        accion();
        prompts().finProgreso();
    } catch (const gml::Cancelado&) {
        // The user asked for it: everything is as it was, nothing to say.
        prompts().finProgreso();
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stay ahead of the
        // general one, or the user would see what() instead of the message naming `que`.
        prompts().finProgreso();
        prompts().error(gml::sinMemoria(que));
    } catch (const std::exception& e) {
        prompts().finProgreso();
        prompts().error(e.what());
    } catch (...) {
        // What is thrown here does not derive from std::exception and so carries no text to show.
        prompts().finProgreso();
        prompts().error("Error inesperado.");
    }
}

int mostrarModal(QDialog& ventana) {
    // A replacement gets the window neither centred nor shown, and its return value stands for the
    // dialog's result.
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
    // False means a refusal known at once, told on the next line.
    if (abridorActual ? abridorActual(ruta) : abreConElEscritorio(ruta)) return;
    noSeHaAbierto(ruta);
}

void setAbridor(std::function<bool(const QString&)> abridor) { abridorActual = std::move(abridor); }

char separadorDecimal() {
    const QString punto = QLocale().decimalPoint();
    // Any separator other than a comma gives a point.
    return punto == QStringLiteral(",") ? ',' : '.';
}

gml::Lineas lineas(const QPlainTextEdit* memo) { return gml::partirLineas(texto(memo->toPlainText())); }

void ponLineas(QPlainTextEdit* memo, const gml::Lineas& l) {
    // Both sides are compared as split lines, so a difference that splitting removes does not
    // rewrite the memo.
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
    // The size must be settled before the frame is read, or the centring would use an old one. On
    // a free area of 1920 × 1040 from (0, 0), a 500 × 440 frame lands at (710, 300).
    ventana->adjustSize();
    QRect r = ventana->frameGeometry();
    r.moveCenter(pantalla->availableGeometry().center());
    ventana->move(r.topLeft());
}

}  // namespace gui
