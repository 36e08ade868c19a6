/*
 * Performs one GET against the configured server and hands back the last answer's status and body,
 * or throws an error with a Spanish message. The server address and the wait come from the
 * environment and are checked before use. Each hop is a separate libcurl transfer run through a
 * multi handle, which lets the loop report progress, notice a cancel and time the silence between
 * polls. Redirects are not left to libcurl: the transfer gives back the target, and the caller's
 * loop decides whether it may be followed. Only network failures throw here; an HTTP error status
 * is returned for the reader of the answer to judge.
 */
#include "catastro/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <regex>

#include "Version.h"
#include "app/Errores.h"
#include "coords/Numeros.h"

namespace gml::catastro {

namespace {

constexpr const char* servidorCatastro = "https://ovc.catastro.meh.es";
constexpr int maximoRedirecciones = 5;

std::string minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "http(s)://host[:port]" split; none for anything else (a path, a query, a
// user, another scheme).
struct Direccion {
    std::string esquema, host, puerto;
};
// Scheme and host come back in lower case, because redirects are later compared with them as plain
// text. The port stays empty when none is written. The pattern allows five digits at most, so
// `stoi` cannot overflow, and the range test then refuses 0 or 70000.
std::optional<Direccion> direccion(const std::string& texto) {
    static const std::regex forma(
        R"(^([A-Za-z]+)://([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?/?$)");
    std::smatch m;
    if (!std::regex_match(texto, m, forma)) return std::nullopt;
    Direccion d{minusculas(m[1]), minusculas(m[2]), m[3]};
    if (d.esquema != "http" && d.esquema != "https") return std::nullopt;
    if (!d.puerto.empty()) {
        const int p = std::stoi(d.puerto);
        if (p < 1 || p > 65535) return std::nullopt;
    }
    return d;
}

std::string textoUrl(const Direccion& d) { return d.esquema + "://" + d.host + (d.puerto.empty() ? "" : ":" + d.puerto); }

// libcurl's global setup has to come before its handles are used; `call_once` makes it run a
// single time even if two downloads start together.
void iniciaCurl() {
    static std::once_flag hecho;
    std::call_once(hecho, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BorraEasy {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct BorraMulti {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// What the transfer writes into, with the cap on its size.
struct Recepcion {
    std::string cuerpo;
    bool excedida = false;
};

// libcurl's write callback: returning fewer bytes than it was given aborts the transfer. The size
// is tested before appending, so the body never grows past the cap. `excedida` records why it
// stopped, as libcurl itself would only report a write error.
size_t recibe(char* datos, size_t tam, size_t n, void* destino) {
    auto* r = static_cast<Recepcion*>(destino);
    const size_t bytes = tam * n;
    if (static_cast<long long>(r->cuerpo.size() + bytes) > maximoRespuesta) {
        r->excedida = true;
        return 0;  // stops the transfer
    }
    r->cuerpo.append(datos, bytes);
    return bytes;
}

std::string textoSegundos(double s) { return textoNumero(s, '.'); }

// The message of a transfer that failed.
[[noreturn]] void falla(CURLcode codigo, const Recepcion& r, const Direccion& d, double espera) {
    // The size cap goes first: a transfer stopped by `recibe` arrives with a write error, which
    // would otherwise fall to the general message.
    if (r.excedida || codigo == CURLE_FILESIZE_EXCEEDED)
        throw Error("Error. La respuesta del catastro pasa de 50 MB: no se ha descargado.");
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        throw Error("Error. No se encuentra el servidor del catastro (" + d.host +
                    "): compruebe la conexión a Internet.");
    case CURLE_COULDNT_CONNECT:
        throw Error("Error. No se ha podido conectar con el catastro (" + textoUrl(d) +
                    "): la conexión ha sido rechazada.");
    // Comes from libcurl when connecting takes too long, and from the polling loop when the body
    // stops growing.
    case CURLE_OPERATION_TIMEDOUT:
        throw Error("Error. El catastro no ha respondido en " + textoSegundos(espera) +
                    " segundos. Inténtelo más tarde.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        throw Error("Error. No se ha podido establecer una conexión segura (TLS) con el catastro (" + textoUrl(d) +
                    ").");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
        throw Error("Error. La respuesta del catastro ha llegado cortada. Inténtelo de nuevo.");
    default:
        throw Error(std::string("Error. No se ha podido descargar del catastro: ") + curl_easy_strerror(codigo) + ".");
    }
}

// One request, without following redirects, polled every tenth of a second so
// that the window keeps answering and a cancel stops it at once.
RespuestaHttp transfiere(const std::string& url, const Direccion& d, double espera, Prompts& prompts,
                         std::string& destino) {
    iniciaCurl();
    std::unique_ptr<CURL, BorraEasy> e(curl_easy_init());
    std::unique_ptr<CURLM, BorraMulti> m(curl_multi_init());
    if (!e || !m) throw Error("Error. No se ha podido preparar la descarga del catastro.");
    static const std::string agente = std::string("generador-gml/") + versionPrograma + " (Generador de Ficheros GML)";
    Recepcion r;
    CURL* c = e.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, agente.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses early when the server declares a larger size; an answer that declares none is caught
    // by the count in `recibe`.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximoRespuesta));
    // Limits only the connection, in milliseconds: a wait of 20 seconds becomes 20000. Silence
    // after that is timed in the loop below.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(espera * 1000));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recibe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);

    // The handle leaves the multi handle before either is cleaned up.
    curl_multi_add_handle(m.get(), c);
    // Being the last of these objects declared, it is destroyed first, also when a cancel or a
    // failure throws out of the loop.
    struct Quita {
        CURLM* m;
        CURL* c;
        ~Quita() { curl_multi_remove_handle(m, c); }
    } quita{m.get(), c};

    using reloj = std::chrono::steady_clock;
    auto ultimo = reloj::now();
    std::size_t vistos = 0;
    const auto silencio = std::chrono::duration<double>(espera);
    int activos = 1;
    // Stays negative while the size is unknown, which is how the progress report tells the two
    // cases apart.
    double hecho = -1;  // how far, once the answer has told its size
    for (;;) {
        // Asked on each turn before any transfer work, so a cancel waits for no more than one poll
        // of 100 ms.
        if (!prompts.progreso(tareaDescarga, hecho)) throw Cancelado();
        if (curl_multi_perform(m.get(), &activos) != CURLM_OK)
            throw Error("Error. No se ha podido descargar del catastro.");
        if (activos == 0) break;
        curl_multi_poll(m.get(), nullptr, 0, 100, nullptr);
        curl_off_t total = -1;
        curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // A compressed answer unpacks to more bytes than its declared length, hence the limit of
        // 1.
        if (total > 0) hecho = std::min(1.0, static_cast<double>(r.cuerpo.size()) / static_cast<double>(total));
        // The clock restarts whenever the body has grown, so the wait limits silence and not the
        // total time: with 20 seconds, a download of several minutes goes on as long as data keeps
        // coming.
        if (r.cuerpo.size() != vistos) {
            vistos = r.cuerpo.size();
            ultimo = reloj::now();
        } else if (reloj::now() - ultimo > silencio) {
            falla(CURLE_OPERATION_TIMEDOUT, r, d, espera);
        }
    }
    CURLcode resultado = CURLE_OK;
    int quedan = 0;
    // `activos` at 0 only says that the transfer ended; whether it went well is in the DONE
    // message.
    while (CURLMsg* msg = curl_multi_info_read(m.get(), &quedan))
        if (msg->msg == CURLMSG_DONE) resultado = msg->data.result;
    if (resultado != CURLE_OK) falla(resultado, r, d, espera);

    RespuestaHttp h;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &h.estado);
    // For a redirect, libcurl gives the absolute address it would have followed. A 3xx answer
    // without one leaves `destino` empty, and `pide` then returns it as a final answer.
    if (h.estado >= 300 && h.estado < 400) {
        char* otra = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &otra);
        destino = otra ? otra : "";
    } else {
        destino.clear();
    }
    h.cuerpo = std::move(r.cuerpo);
    return h;
}

// Scheme and host of an absolute address, through libcurl's own parser.
std::optional<Direccion> partes(const std::string& url) {
    // The handle and both strings belong to the caller and are released on each path; `curl_free`
    // accepts the null left when a part could not be read.
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<Direccion> r;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* esquema = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &esquema, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            r = Direccion{minusculas(esquema), minusculas(host), ""};
        curl_free(esquema);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return r;
}

}  // namespace

Servidor servidor() {
    Servidor s;
    const char* base = std::getenv("GML_CATASTRO");
    const std::string texto = base ? base : "";
    if (texto.empty()) {
        s.base = servidorCatastro;
    } else {
        const auto d = direccion(texto);
        if (!d)
            throw Error("Error. La variable GML_CATASTRO debe ser http://servidor[:puerto] o "
                        "https://servidor[:puerto], y vale \"" +
                        citaTexto(texto) + "\".");
        s.base = textoUrl(*d);
    }
    if (const char* espera = std::getenv("GML_CATASTRO_ESPERA"); espera && *espera) {
        const std::string_view t = espera;
        double v = 0;
        // `from_chars` ignores the system's locale, so the decimal separator is a point. The whole
        // text must be consumed: "2.5" is taken, "20s" is refused.
        const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(v) || v <= 0 || v > 3600)
            throw Error("Error. La variable GML_CATASTRO_ESPERA debe ser un número de segundos entre 0 y 3600, y vale "
                        "\"" +
                        citaTexto(t) + "\".");
        s.espera = v;
    }
    return s;
}

RespuestaHttp pide(const Servidor& servidor, const std::string& ruta, Prompts& prompts) {
    // Relies on `base` having the form `servidor()` builds; any other text would leave no value to
    // dereference.
    const Direccion origen = *direccion(servidor.base);
    Direccion actual = origen;
    std::string url = servidor.base + ruta;
    bool redirigida = false;
    for (int salto = 0;; ++salto) {
        std::string destino;
        RespuestaHttp h = transfiere(url, actual, servidor.espera, prompts, destino);
        // Set from the earlier hops, so it is true for an answer reached through at least one
        // redirect.
        h.redirigida = redirigida;
        if (destino.empty()) return h;
        // Only to the same host, and never from https back to http.
        const auto d = partes(destino);
        // The host is compared with the first one and the scheme with the current one: after going
        // from http to https, a step back to http is refused too.
        if (!d || d->host != origen.host || (actual.esquema == "https" && d->esquema != "https"))
            throw Error("Error. El catastro ha enviado la petición a otra dirección (" + citaTexto(destino, 80) +
                        "), que no se sigue.");
        // `salto` is 0 for the first request, so five redirects are followed and a sixth throws.
        if (salto >= maximoRedirecciones)
            throw Error("Error. El catastro ha enviado la petición de una dirección a otra demasiadas veces.");
        url = destino;
        actual.esquema = d->esquema;
        redirigida = true;
    }
}

}  // namespace gml::catastro
