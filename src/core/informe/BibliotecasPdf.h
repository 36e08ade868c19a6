#pragma once
// cairo and pango are opened the first time a report is written or measured,
// as the validator opens its libraries: the programs start without loading
// them. Each function is looked up once; a library that cannot be opened
// throws gml::Error saying which one and what to do.
#include <cairo-pdf.h>
#include <cairo.h>
#include <glib-object.h>
#include <pango/pangocairo.h>

namespace gml::informe {

#define GML_FUNCIONES_CAIRO(X)                                                                                      \
    X(cairo_create) X(cairo_destroy) X(cairo_status) X(cairo_status_to_string) X(cairo_set_source_rgb)              \
    X(cairo_set_line_width) X(cairo_set_line_join) X(cairo_move_to) X(cairo_line_to) X(cairo_close_path)             \
    X(cairo_new_path) X(cairo_stroke) X(cairo_fill_preserve) X(cairo_set_fill_rule) X(cairo_show_page)              \
    X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_status) X(cairo_image_surface_create)         \
    X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata) X(cairo_font_options_create)          \
    X(cairo_font_options_destroy) X(cairo_font_options_set_hint_metrics) X(cairo_font_options_set_hint_style)

#define GML_FUNCIONES_PANGO(X)                                                                                      \
    X(pango_layout_get_context) X(pango_layout_set_text) X(pango_layout_set_font_description)                       \
    X(pango_layout_get_size) X(pango_layout_get_baseline) X(pango_layout_context_changed)                           \
    X(pango_font_description_new) X(pango_font_description_free) X(pango_font_description_set_family)             \
    X(pango_font_description_set_absolute_size) X(pango_font_description_set_weight)                                \
    X(pango_context_set_round_glyph_positions)

#define GML_FUNCIONES_PANGOCAIRO(X) \
    X(pango_cairo_create_layout) X(pango_cairo_show_layout) X(pango_cairo_update_layout) X(pango_cairo_context_set_font_options)

#define GML_FUNCIONES_GOBJECT(X) X(g_object_unref)

#define GML_MIEMBRO(f) decltype(&::f) f = nullptr;
struct ApiPdf {
    GML_FUNCIONES_CAIRO(GML_MIEMBRO)
    GML_FUNCIONES_PANGO(GML_MIEMBRO)
    GML_FUNCIONES_PANGOCAIRO(GML_MIEMBRO)
    GML_FUNCIONES_GOBJECT(GML_MIEMBRO)
};
#undef GML_MIEMBRO

const ApiPdf& cairoPango();

}  // namespace gml::informe
