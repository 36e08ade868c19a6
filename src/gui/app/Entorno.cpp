#include "app/Entorno.h"

#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QUrl>
#include <exception>

#include "app/QtPrompts.h"

namespace gui {

namespace {
gml::Prompts* promptsActuales = nullptr;
std::function<int(QDialog&)> mostradorActual;
std::function<void(const QString&)> abridorActual;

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
    static QtPrompts qt;
    return promptsActuales ? *promptsActuales : qt;
}

void setPrompts(gml::Prompts* p) { promptsActuales = p; }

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
    if (abridorActual) {
        abridorActual(ruta);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

void setAbridor(std::function<void(const QString&)> abridor) { abridorActual = std::move(abridor); }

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
