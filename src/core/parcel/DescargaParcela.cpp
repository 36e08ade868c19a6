/*
 * Fetches parcels from the cadastre, either into the form or into a file. Both functions pass the
 * typed text through catastro::referencia before downloading, and both can end early when the user
 * backs out. The form is replaced only after the download has been read completely, and the
 * neighbours' file is written only once a path has been chosen.
 */
#include "parcel/DescargaParcela.h"

#include "app/Archivos.h"
#include "app/Errores.h"
#include "catastro/Catastro.h"
#include "coords/Numeros.h"
#include "parcel/LectorParcela.h"

namespace gml {

bool descargaParcela(FormParcela& f, Prompts& prompts) {
    const std::string_view escrita = quitaBlancos(f.ERefCatas);
    const bool enPunto = escrita.empty();
    // Without a reference, exactly one X and one Y are required, since they are the point to look
    // up.
    if (enPunto && !(f.MX.size() == 1 && f.MY.size() == 1))
        throw Error("Error. Escriba la referencia catastral de la parcela, o deje la referencia vacía y escriba una "
                    "sola coordenada X e Y para descargar la parcela que hay en ese punto.");
    // A reference that cannot be asked for is refused before anything is asked.
    std::string ref = enPunto ? std::string() : catastro::referencia(escrita);
    const bool hayContorno = !enPunto && (!f.MX.empty() || !f.MY.empty() || !f.huecos.empty());
    if (hayContorno &&
        !prompts.confirm("Al descargar la parcela del catastro se van a sobreescribir las coordenadas que se muestran "
                         "actualmente. ¿Desea continuar?"))
        return false;
    // The lookup by point supplies the reference that the download below needs, so it has to come
    // first.
    if (enPunto) ref = catastro::referenciaEnPunto(f.MX[0], f.MY[0], f.CBHuso, prompts);
    const catastro::Descarga d = catastro::parcela(ref, f.CBHuso, prompts);
    // Starting from a copy keeps whatever fields the reader does not set.
    FormParcela nuevo = f;
    leeParcela(d.doc, nuevo, prompts);  // throws with `nuevo` half read: `f` is untouched
    // Set after the reading, so the reference asked for replaces any that leeParcela stored.
    nuevo.ERefCatas = ref;
    nuevo.RBRefCatas = true;
    f = std::move(nuevo);
    return true;
}

std::optional<std::string> descargaVecinas(const std::string& propuesta, const std::string& huso,
                                           const Dialogo& dialogo, Prompts& prompts) {
    const auto escrita = prompts.pideTexto(
        "Referencia catastral de la parcela cuyas vecinas quiere descargar:", propuesta);
    if (!escrita) return std::nullopt;
    const std::string ref = catastro::referencia(*escrita);
    const catastro::Descarga d = catastro::vecinas(ref, huso, prompts);
    Dialogo guardar = dialogo;
    // The name is built from the reference as catastro::referencia returned it, not as typed.
    guardar.nombre = ref + "_vecinas.gml";
    const auto ruta = prompts.chooseSaveFile(guardar);
    // Cancelling here discards the finished download and writes nothing.
    if (!ruta) return std::nullopt;
    guardaAtomico(*ruta, d.texto());
    return ruta;
}

}  // namespace gml
