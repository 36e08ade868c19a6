/*
 * Runs three external commands in turn, one Python script and two ogr2ogr conversions, and stops
 * at the first failure, so the returned text names that command and the later ones are not run.
 */
#include "DibujosDxf.h"

#include <QProcess>

QString escribeDibujosDxf(const QString& carpeta) {
    const QString datos = QString::fromUtf8(GML_SOURCE_DIR) + "/tests/core/data/import/";
    const QList<QStringList> ordenes = {
        {"/usr/bin/python3", datos + "escribe_dxf.py", carpeta},
        {"ogr2ogr", "-f", "DXF", carpeta + "/gdal_hatch.dxf", datos + "poligono.geojson"},
        {"ogr2ogr", "-f", "DXF", carpeta + "/gdal_polilineas.dxf", datos + "anillos.geojson"},
    };
    for (QStringList orden : ordenes) {
        QProcess p;
        const QString programa = orden.takeFirst();
        p.start(programa, orden);
        // A program that cannot be started fails here too, because waitForFinished then returns
        // false; standard error may be empty in that case.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return programa + " " + orden.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError());
    }
    return {};
}
