// An answer of the cadastre's services, as the downloads read it: the first
// byte chooses the service (WFS or the point query) and whether the request
// was redirected, the rest is the answer's body.
#include "Fuzz.h"
#include "catastro/Respuestas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    return fuzz::ejecuta([&] {
        gml::catastro::RespuestaHttp h;
        h.estado = 200;
        h.redirigida = (datos[0] & 2) != 0;
        h.cuerpo = std::string(fuzz::texto(datos + 1, n - 1));
        if (datos[0] & 1) {
            gml::catastro::leeRespuestaPunto(h, "418270", "4482670");
        } else {
            pugi::xml_document doc;
            gml::catastro::leeRespuestaWfs(h, "8429105VK1882N", doc);
        }
    });
}
