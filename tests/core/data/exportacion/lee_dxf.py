# Reads a drawing with ezdxf and prints what the export tests compare, one
# line per item: the version and units, then each entity of the model space
# with its layer and its vertices (LWPOLYLINE) or its text and point (TEXT).
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditoria = doc.audit()
print("CABECERA|%s|%s|%d" % (doc.dxfversion, doc.header.get("$INSUNITS", 0), len(auditoria.errors)))
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        puntos = ";".join("%.6f %.6f" % (x, y) for x, y in e.get_points("xy"))
        print("LWPOLYLINE|%s|%d|%s" % (e.dxf.layer, 1 if e.closed else 0, puntos))
    elif e.dxftype() == "TEXT":
        print("TEXT|%s|%s|%.6f %.6f" % (e.dxf.layer, e.dxf.text, e.dxf.insert.x, e.dxf.insert.y))
    else:
        print("OTRA|%s|%s" % (e.dxftype(), e.dxf.layer))
