/*
 * Turns laid-out pages into the bytes of a PDF, and measures text for the layout that precedes
 * them. Both paths go through the same text preparation, so widths used for placing text match
 * those drawn. Saving a report runs in order: measure and lay out in millimetres, draw each page's
 * operations in points onto a cairo surface that streams into a string, then write that string to
 * disk. Library calls go through a table of functions, and the cairo and pango objects are
 * released by hand, users before what they use.
 */
#include "informe/Pdf.h"

#include "app/Archivos.h"
#include "app/Errores.h"
#include "informe/BibliotecasPdf.h"
#include "informe/Maquetacion.h"

namespace gml::informe {

namespace {

// Millimetres to the PDF's points.
constexpr double pt = 72 / 25.4;

// Glyphs at their true widths, never rounded to whole units: what is measured
// is what is drawn, at any size.
void sinRedondeo(const ApiPdf& a, PangoLayout* layout) {
    PangoContext* contexto = a.pango_layout_get_context(layout);
    cairo_font_options_t* opciones = a.cairo_font_options_create();
    a.cairo_font_options_set_hint_metrics(opciones, CAIRO_HINT_METRICS_OFF);
    a.cairo_font_options_set_hint_style(opciones, CAIRO_HINT_STYLE_NONE);
    a.pango_cairo_context_set_font_options(contexto, opciones);
    a.cairo_font_options_destroy(opciones);
    a.pango_context_set_round_glyph_positions(contexto, FALSE);
    // The layout keeps results computed from its context, so it must be told that the context's
    // options changed.
    a.pango_layout_context_changed(layout);
}

// A pango layout on a cairo context, with the report's font.
class Escritor {
public:
    // The context is borrowed and must outlive the writer.
    explicit Escritor(cairo_t* cr) : a_(cairoPango()), cr_(cr) {
        layout_ = a_.pango_cairo_create_layout(cr_);
        sinRedondeo(a_, layout_);
        fuente_ = a_.pango_font_description_new();
        a_.pango_font_description_set_family(fuente_, familiaInforme);
    }
    ~Escritor() {
        a_.pango_font_description_free(fuente_);
        a_.g_object_unref(layout_);
    }
    Escritor(const Escritor&) = delete;
    Escritor& operator=(const Escritor&) = delete;

    // Width and baseline in points.
    void prepara(std::string_view texto, double tamano, bool negrita, double& ancho, double& base) {
        // An absolute size is in drawing units, here points, so the font map's resolution does not
        // scale it: size 10 gives 10 units, not 13.3 at 96 dpi.
        a_.pango_font_description_set_absolute_size(fuente_, tamano * PANGO_SCALE);
        a_.pango_font_description_set_weight(fuente_, negrita ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // The layout takes its own copy of the description, so it is set again after each change.
        a_.pango_layout_set_font_description(layout_, fuente_);
        a_.pango_layout_set_text(layout_, texto.data(), static_cast<int>(texto.size()));
        int w = 0, h = 0;
        a_.pango_layout_get_size(layout_, &w, &h);
        ancho = static_cast<double>(w) / PANGO_SCALE;
        base = static_cast<double>(a_.pango_layout_get_baseline(layout_)) / PANGO_SCALE;
    }

    // The text's y is its baseline, while pango draws from the layout's top left corner. Centred
    // at x = 105 mm (297.6 pt) with a width of 40 pt, it starts at 277.6 pt.
    void dibuja(const Texto& t) {
        double ancho = 0, base = 0;
        prepara(t.texto, t.tamano, t.negrita, ancho, base);
        double x = t.x * pt;
        if (t.alineacion == Alineacion::Centro) x -= ancho / 2;
        if (t.alineacion == Alineacion::Derecha) x -= ancho;
        a_.cairo_set_source_rgb(cr_, 0, 0, 0);
        a_.cairo_move_to(cr_, x, t.y * pt - base);
        a_.pango_cairo_update_layout(cr_, layout_);
        a_.pango_cairo_show_layout(cr_, layout_);
        a_.cairo_new_path(cr_);
    }

private:
    const ApiPdf& a_;
    cairo_t* cr_;
    PangoLayout* layout_ = nullptr;
    PangoFontDescription* fuente_ = nullptr;
};

// Nothing is drawn on its one-pixel surface, which exists only to give the writer a context.
class MidePango : public MideTexto {
public:
    MidePango() : a_(cairoPango()) {
        superficie_ = a_.cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr_ = a_.cairo_create(superficie_);
        escritor_ = std::make_unique<Escritor>(cr_);
    }
    ~MidePango() override {
        // Released here because members are destroyed after this body, when the context would
        // already be gone.
        escritor_.reset();
        a_.cairo_destroy(cr_);
        a_.cairo_surface_destroy(superficie_);
    }
    double ancho(std::string_view texto, double tamano, bool negrita) override {
        double w = 0, base = 0;
        escritor_->prepara(texto, tamano, negrita, w, base);
        return w / pt;
    }

private:
    const ApiPdf& a_;
    cairo_surface_t* superficie_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<Escritor> escritor_;
};

// Cairo hands over the PDF in successive chunks; `destino` must be the std::string given with this
// callback.
cairo_status_t anade(void* destino, const unsigned char* datos, unsigned int largo) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(datos), largo);
    return CAIRO_STATUS_SUCCESS;
}

void dibuja(const ApiPdf& a, cairo_t* cr, Escritor& escritor, const Operacion& op) {
    if (const Texto* t = std::get_if<Texto>(&op)) {
        escritor.dibuja(*t);
    } else if (const Linea* l = std::get_if<Linea>(&op)) {
        a.cairo_set_source_rgb(cr, 0, 0, 0);
        a.cairo_set_line_width(cr, l->grosor * pt);
        a.cairo_move_to(cr, l->a.x * pt, l->a.y * pt);
        a.cairo_line_to(cr, l->b.x * pt, l->b.y * pt);
        a.cairo_stroke(cr);
    } else if (const Poligono* p = std::get_if<Poligono>(&op)) {
        // All rings join one path before filling: under the even-odd rule a ring inside another
        // becomes a hole, whichever way it runs.
        for (const auto& anillo : p->anillos) {
            if (anillo.empty()) continue;
            a.cairo_move_to(cr, anillo[0].x * pt, anillo[0].y * pt);
            for (std::size_t i = 1; i < anillo.size(); ++i) a.cairo_line_to(cr, anillo[i].x * pt, anillo[i].y * pt);
            a.cairo_close_path(cr);
        }
        a.cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // A negative fill means none; otherwise it is a grey from 0 (black) to 1 (white). The path
        // is preserved for the outline.
        if (p->relleno >= 0) {
            a.cairo_set_source_rgb(cr, p->relleno, p->relleno, p->relleno);
            a.cairo_fill_preserve(cr);
        }
        if (p->grosor > 0) {
            a.cairo_set_source_rgb(cr, 0, 0, 0);
            a.cairo_set_line_width(cr, p->grosor * pt);
            a.cairo_stroke(cr);
        }
        // Without an outline the path would survive and be drawn by the next stroke.
        a.cairo_new_path(cr);
    }
}

}  // namespace

std::unique_ptr<MideTexto> midePdf() { return std::make_unique<MidePango>(); }

std::string pdfDePaginas(const Paginas& paginas, Prompts* prompts) {
    const ApiPdf& a = cairoPango();
    std::string bytes;
    cairo_surface_t* s = a.cairo_pdf_surface_create_for_stream(anade, &bytes, Paginas::ancho * pt, Paginas::alto * pt);
    a.cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, paginas.titulo.c_str());
    a.cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "Generador de Ficheros GML");
    cairo_t* cr = a.cairo_create(s);
    a.cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Ends the progress display on every way out, by return or by exception.
    struct Fin {
        Prompts* p;
        ~Fin() {
            if (p) p->finProgreso();
        }
    } fin{prompts};
    try {
        // Scoped to the try block so that it is destroyed before the context, also when an
        // exception is caught.
        Escritor escritor(cr);
        const double total = static_cast<double>(paginas.paginas.size());
        for (const Pagina& pg : paginas.paginas) {
            // Progress counts the pages already finished: page number 3 of 4 reports 0.5.
            if (prompts && !prompts->progreso("Escribiendo el informe…", (pg.numero - 1) / total)) throw Cancelado();
            for (const Operacion& op : pg.operaciones) dibuja(a, cr, escritor, op);
            a.cairo_show_page(cr);
        }
    } catch (...) {
        a.cairo_destroy(cr);
        a.cairo_surface_destroy(s);
        throw;
    }
    // Cairo errors stick to the context, so one look after all pages is enough, taken before the
    // context is destroyed.
    const cairo_status_t estado = a.cairo_status(cr);
    a.cairo_destroy(cr);
    // Finishing writes the rest of the PDF through the callback, so the surface's status is read
    // afterwards and `bytes` is complete only then.
    a.cairo_surface_finish(s);
    const cairo_status_t final = a.cairo_surface_status(s);
    a.cairo_surface_destroy(s);
    if (estado != CAIRO_STATUS_SUCCESS || final != CAIRO_STATUS_SUCCESS)
        throw Error(std::string("Error. No se ha podido escribir el informe en PDF: ") +
                    a.cairo_status_to_string(estado != CAIRO_STATUS_SUCCESS ? estado : final) + ".");
    return bytes;
}

void guardaInformePdf(const DatosInforme& datos, const std::string& ruta, Prompts* prompts) {
    const auto mide = midePdf();
    const std::string pdf = pdfDePaginas(maqueta(datos, *mide), prompts);
    guardaAtomico(ruta, pdf);
}

}  // namespace gml::informe
