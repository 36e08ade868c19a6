#pragma once
// GEOS, PROJ and libxml2 are opened the first time the validator needs them:
// the programs start without loading them and the many libraries they bring,
// and only a check pays for them. Each is reached through a table of its
// functions, looked up once; a library that cannot be opened throws gml::Error
// saying which one and what to do.
#include <geos_c.h>
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <proj.h>

namespace gml::validacion {

#define GML_FUNCIONES_GEOS(X)                                                                                        \
    X(GEOS_init_r) X(GEOS_finish_r) X(GEOSArea_r) X(GEOSCoordSeq_copyFromBuffer_r) X(GEOSCoordSeq_destroy_r)        \
    X(GEOSCoordSeq_isCCW_r) X(GEOSFree_r) X(GEOSGeomGetX_r) X(GEOSGeomGetY_r) X(GEOSGeom_createLinearRing_r)        \
    X(GEOSGeom_createPolygon_r) X(GEOSGeom_destroy_r) X(GEOSIntersection_r) X(GEOSPointOnSurface_r)                 \
    X(GEOSRelatePattern_r) X(GEOSSTRtree_create_r) X(GEOSSTRtree_destroy_r) X(GEOSSTRtree_insert_r)                 \
    X(GEOSSTRtree_query_r) X(GEOSisValidDetail_r) X(GEOSisValid_r) X(GEOSUnaryUnion_r)                              \
    X(GEOSGeom_createCollection_r) X(GEOSGetNumGeometries_r) X(GEOSGetGeometryN_r) X(GEOSGetExteriorRing_r)          \
    X(GEOSGetNumInteriorRings_r) X(GEOSGetInteriorRingN_r) X(GEOSGeom_getCoordSeq_r) X(GEOSCoordSeq_getSize_r)       \
    X(GEOSCoordSeq_getXY_r) X(GEOSGeomTypeId_r) X(GEOSLength_r) X(GEOSGeom_clone_r) X(GEOSUnion_r)                               \
    GML_FUNCIONES_GEOS_COMPARACION(X)

// The comparison with the cadastral parcels: differences, buffers, repairs,
// lines and distances to an outline.
#define GML_FUNCIONES_GEOS_COMPARACION(X)                                                                            \
    X(GEOSDifference_r) X(GEOSBuffer_r) X(GEOSMakeValid_r) X(GEOSisEmpty_r) X(GEOSCoordSeq_copyToBuffer_r)          \
    X(GEOSGeom_createLineString_r) X(GEOSGeom_createPointFromXY_r) X(GEOSPrepare_r) X(GEOSPreparedGeom_destroy_r)   \
    X(GEOSPreparedDistance_r) X(GEOSDistance_r)

#define GML_FUNCIONES_PROJ(X)                                                                                        \
    X(proj_context_create) X(proj_context_destroy) X(proj_coord) X(proj_context_set_enable_network) X(proj_create)                 \
    X(proj_create_crs_to_crs) X(proj_destroy) X(proj_log_level) X(proj_normalize_for_visualization) X(proj_trans)    \
    X(proj_trans_generic)

#define GML_FUNCIONES_XML(X)                                                                                         \
    X(xmlFreeDoc) X(xmlGetExternalEntityLoader) X(xmlInitParser) X(xmlLoadCatalog) X(xmlReadFile) X(xmlReadMemory)    \
    X(xmlSchemaFree) X(xmlSchemaValidateDoc)                                                                          \
    X(xmlSchemaFreeParserCtxt) X(xmlSchemaFreeValidCtxt) X(xmlSchemaNewParserCtxt) X(xmlSchemaNewValidCtxt)           \
    X(xmlSchemaParse) X(xmlSchemaSetParserStructuredErrors) X(xmlSchemaSetValidStructuredErrors)                      \
    X(xmlSetExternalEntityLoader) X(xmlSetStructuredErrorFunc) X(xmlNoNetExternalEntityLoader)

#define GML_MIEMBRO(f) decltype(&::f) f = nullptr;
struct ApiGeos {
    GML_FUNCIONES_GEOS(GML_MIEMBRO)
};
struct ApiProj {
    GML_FUNCIONES_PROJ(GML_MIEMBRO)
};
struct ApiXml {
    GML_FUNCIONES_XML(GML_MIEMBRO)
};
#undef GML_MIEMBRO

const ApiGeos& geos();
const ApiProj& proj();
const ApiXml& xml();

}  // namespace gml::validacion
