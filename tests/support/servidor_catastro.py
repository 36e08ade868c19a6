#!/usr/bin/env python3
"""A stand-in for the cadastre's services, for the tests: listens on 127.0.0.1
at a free port, writes that port to CARPETA/puerto, appends every request it
gets to CARPETA/peticiones (one line each, before answering; its User-Agent
to CARPETA/peticiones.agentes) and replays the
answers the tests need, chosen by the reference asked for.

    servidor_catastro.py CARPETA MUESTRAS

MUESTRAS is the folder of the cadastre's sample files (parcel/, building/).
"""
import http.server
import json
import os
import socketserver
import sys
import threading
import time
import urllib.parse

CARPETA, MUESTRAS = sys.argv[1], sys.argv[2]
REGISTRO = os.path.join(CARPETA, "peticiones")
cerrojo = threading.Lock()


def muestra(ruta):
    with open(os.path.join(MUESTRAS, ruta), "rb") as f:
        return f.read()


PARCELA = muestra("parcel/wfs_cp4_single_8429105VK1882N_25830.gml")
VECINAS = muestra("parcel/wfs_cp4_multi29_25830.gml")  # holds 2041508TP7124S, not 8429105VK1882N
REALES = os.path.join(MUESTRAS, "..", "realdata", "interop2", "gml")
HUECOS = muestra(os.path.join(REALES, "atom_cp4_hole3_40146A00505002_25830.gml"))  # 3 holes
UNION = muestra(os.path.join(REALES, "wfs_cp4_union_local_25831.gml"))  # several surfaces
EDIFICIOS = muestra("building/atom_bu2_buildings_sevilla_25830.gml")  # 3 buildings
PISCINAS = muestra("building/atom_bu2_otherconstruction_40146_25830.gml")  # 1 pool

VACIA_CP = (b'<?xml version="1.0" encoding="utf-8"?>\n'
            b'<FeatureCollection xmlns="http://www.opengis.net/wfs/2.0" '
            b'xmlns:gml="http://www.opengis.net/gml/3.2" numberMatched="0" numberReturned="0"/>\n')
VACIA_BU = (b'<?xml version="1.0" encoding="ISO-8859-1"?>\n'
            b'<gml:FeatureCollection gml:id="ES.SDGC.BU" xmlns:gml="http://www.opengis.net/gml/3.2"/>\n')
EXCEPCION = ('<?xml version="1.0" encoding="utf-8"?>\n'
             '<ows:ExceptionReport xmlns:ows="http://www.opengis.net/ows/1.1" version="2.0.0">'
             '<ows:Exception exceptionCode="InvalidParameterValue"><ows:ExceptionText>'
             'No se ha encontrado la parcela 1111111AA1111A para el huso 25830'
             '</ows:ExceptionText></ows:Exception></ows:ExceptionReport>').encode("utf-8")
# An ISO-8859-1 declaration over UTF-8 bytes.
LATIN_UTF8 = (PARCELA.replace(b'encoding="utf-8"', b'encoding="ISO-8859-1"')
              .replace(b"<cp:label>05</cp:label>", "<cp:label>Añón</cp:label>".encode("utf-8")))

PUNTO = {"Consulta_RCCOORResult": {"control": {"cucoor": 1, "cuerr": 0}, "coordenadas": {"coord": [
    {"pc": {"pc1": "8429105", "pc2": "VK1882N"},
     "geo": {"xcen": "418270", "ycen": "4482670", "srs": "EPSG:25830"}, "ldt": "CL EJEMPLO 5"}]}}}
SIN_PUNTO = {"Consulta_RCCOORResult": {"control": {"cucoor": 0, "cuerr": 1}, "lerr": [
    {"cod": "16", "des": "NO HAY REFERENCIA CATASTRAL EN ESAS COORDENADAS"}]}}


class Manejador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responde(self, cuerpo, tipo="text/xml", estado=200, cabeceras=()):
        self.send_response(estado)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(cuerpo)))
        for c in cabeceras:
            self.send_header(*c)
        self.end_headers()
        self.wfile.write(cuerpo)

    def do_GET(self):
        with cerrojo:
            with open(REGISTRO + ".agentes", "a") as f:
                f.write(self.headers.get("User-Agent", "") + "\n")
            with open(REGISTRO, "a") as f:
                f.write(self.path + "\n")
        url = urllib.parse.urlsplit(self.path)
        q = {k.lower(): v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
        try:
            self.atiende(url.path, q)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def atiende(self, ruta, q):
        if ruta == "/error404":
            return self.responde(b"<html><body>No encontrado</body></html>", "text/html", 404)
        if ruta == "/pagina_error":
            return self.responde("<html><body>Se ha producido un error<br></body></html>".encode("utf-8"), "text/html")
        if ruta.endswith("/Consulta_RCCOOR"):
            x = float(q.get("coorx", "0"))
            r = PUNTO if 418200 < x < 418300 else SIN_PUNTO
            return self.responde(json.dumps(r).encode("utf-8"), "application/json")
        ref = q.get("refcat", "")
        consulta = q.get("storedquerie_id", "")
        parcelas = ruta == "/INSPIRE/wfsCP.aspx"
        if ref == "1111111AA1111A":
            return self.responde(EXCEPCION)
        if ref == "2222222AA2222A":
            return self.responde(b"", estado=302, cabeceras=[("Location", "/error404")])
        if ref == "2222226AA2222A":  # to an error page that says all is well
            return self.responde(b"", estado=302, cabeceras=[("Location", "/pagina_error")])
        if ref == "2222223AA2222A":  # to https on the same host (this server speaks no TLS)
            destino = "https://127.0.0.1:%d%s" % (self.server.server_address[1], self.path)
            return self.responde(b"", estado=301, cabeceras=[("Location", destino)])
        if ref == "2222224AA2222A":  # to another host
            return self.responde(b"", estado=302, cabeceras=[("Location", "http://otro.invalid/error")])
        if ref == "2222225AA2222A":  # round and round
            return self.responde(b"", estado=302, cabeceras=[("Location", self.path)])
        if ref == "3333333AA3333A":
            return self.responde(VACIA_CP if parcelas else VACIA_BU)
        if ref == "4444444AA4444A":  # silent for longer than the tests wait
            time.sleep(4)
            return self.responde(PARCELA)
        if ref == "5555555AA5555A":  # cut in the middle
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(PARCELA)))
            self.end_headers()
            self.wfile.write(PARCELA[: len(PARCELA) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if ref == "6666666AA6666A":  # over 50 MB, its size not told
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            self.wfile.write(b'<?xml version="1.0"?><FeatureCollection><!--')
            trozo = b"x" * (1 << 20)
            for _ in range(51):
                self.wfile.write(trozo)
            self.wfile.write(b"--></FeatureCollection>")
            return
        if ref == "7777777AA7777A":
            return self.responde("Servicio no disponible en este momento".encode("utf-8"), "text/plain")
        if ref == "8888888AA8888A":
            return self.responde(LATIN_UTF8)
        if parcelas and consulta == "GetParcel" and ref == "40146A00505002":
            return self.responde(HUECOS)
        if parcelas and consulta == "GetParcel" and ref == "0000001AA0000A":
            return self.responde(UNION)
        if parcelas and consulta == "GetParcel" and ref == "8429105VK1882N":
            return self.responde(PARCELA)
        if parcelas and consulta == "GetNeighbourParcel" and ref in ("8429105VK1882N", "2041508TP7124S"):
            return self.responde(VECINAS)
        if not parcelas and ref == "9620123VK0192B":
            if consulta == "GetBuildingByParcel":
                return self.responde(EDIFICIOS)
            if consulta == "GetOtherBuildingByParcel":
                return self.responde(PISCINAS)
        return self.responde(b"<html><body>Error</body></html>", "text/html", 500)


class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    s = Servidor(("127.0.0.1", 0), Manejador)
    open(REGISTRO, "w").close()
    open(REGISTRO + ".agentes", "w").close()
    temporal = os.path.join(CARPETA, "puerto.tmp")
    with open(temporal, "w") as f:
        f.write(str(s.server_address[1]))
    os.rename(temporal, os.path.join(CARPETA, "puerto"))
    s.serve_forever()


if __name__ == "__main__":
    main()
