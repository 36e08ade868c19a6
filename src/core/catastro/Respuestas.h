#pragma once
// How the services' answers are read, apart from asking for them (the fuzz
// target feeds them any bytes).
#include <string>

#include <pugixml.hpp>

#include "catastro/Http.h"

namespace gml::catastro {

// An answer of the WFS services for `ref` as a document whose declaration says
// UTF-8; an error page, a refusal (ExceptionReport), an answer that is not XML
// or is cut short throw with their message.
void leeRespuestaWfs(const RespuestaHttp& h, const std::string& ref, pugi::xml_document& doc);

// The reference in an answer of the point query at (X, Y); its refusal, or an
// answer without a reference, throw with their message.
std::string leeRespuestaPunto(const RespuestaHttp& h, const std::string& X, const std::string& Y);

}  // namespace gml::catastro
