#pragma once
// One GET to the cadastre's services with libcurl (used only in this room).
#include <string>

#include "app/Prompts.h"
#include "catastro/Catastro.h"

namespace gml::catastro {

struct RespuestaHttp {
    long estado = 0;          // the HTTP status of the last answer
    bool redirigida = false;  // the server sent the request elsewhere on the way
    std::string cuerpo;
};

// Asks `ruta` (path and query, starting with "/") of the server, following
// redirects on the same host (http to https too, never back), reporting
// progress and stopping when the user cancels (throws Cancelado). A network
// failure, an answer that keeps silent longer than the wait, one cut short or
// larger than `maximoRespuesta` throw with their message.
RespuestaHttp pide(const Servidor& servidor, const std::string& ruta, Prompts& prompts);

}  // namespace gml::catastro
