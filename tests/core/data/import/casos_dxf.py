"""Writes the drawings of the DXF reader's cases with a real DXF writer (ezdxf).

Usage: casos_dxf.py FOLDER
Every drawing is named after its case; X0, Y0 is the corner all shapes start from.
"""
import sys

import ezdxf

X0, Y0 = 447000.0, 4078000.0
carpeta = sys.argv[1]

CUADRADO = [(X0, Y0), (X0 + 40, Y0), (X0 + 40, Y0 + 30), (X0, Y0 + 30)]
ISLA = [(X0 + 10, Y0 + 10), (X0 + 20, Y0 + 10), (X0 + 20, Y0 + 20), (X0 + 10, Y0 + 20)]


def nuevo(version="R2010"):
    doc = ezdxf.new(version)
    return doc, doc.modelspace()


def guarda(doc, nombre, **kw):
    doc.saveas(f"{carpeta}/{nombre}", **kw)


# A hatch with a seed point inside it.
doc, msp = nuevo()
h = msp.add_hatch(color=1)
h.paths.add_polyline_path(CUADRADO, is_closed=True)
h.set_seed_points([(X0 + 5, Y0 + 5)])
guarda(doc, "semilla.dxf")

# Edge paths: lines and a half circle on top (counter-clockwise), and the same
# outline walked clockwise with a clockwise arc.
doc, msp = nuevo()
ep = msp.add_hatch().paths.add_edge_path()
ep.add_line((X0, Y0), (X0 + 40, Y0))
ep.add_line((X0 + 40, Y0), (X0 + 40, Y0 + 30))
ep.add_arc((X0 + 20, Y0 + 30), 20, 0, 180, ccw=True)
ep.add_line((X0, Y0 + 30), (X0, Y0))
guarda(doc, "bordes_arco.dxf")

doc, msp = nuevo()
ep = msp.add_hatch().paths.add_edge_path()
ep.add_line((X0, Y0), (X0, Y0 + 30))
ep.add_arc((X0 + 20, Y0 + 30), 20, 0, 180, ccw=False)
ep.add_line((X0 + 40, Y0 + 30), (X0 + 40, Y0))
ep.add_line((X0 + 40, Y0), (X0, Y0))
guarda(doc, "bordes_arco_horario.dxf")

# An elliptic arc (half an ellipse 20 by 10 on top) and a spline through fit points.
doc, msp = nuevo()
ep = msp.add_hatch().paths.add_edge_path()
ep.add_line((X0, Y0), (X0 + 40, Y0))
ep.add_line((X0 + 40, Y0), (X0 + 40, Y0 + 30))
ep.add_ellipse((X0 + 20, Y0 + 30), (20, 0), 0.5, 0, 180, ccw=True)
ep.add_line((X0, Y0 + 30), (X0, Y0))
guarda(doc, "bordes_elipse.dxf")

doc, msp = nuevo()
ep = msp.add_hatch().paths.add_edge_path()
ep.add_line((X0, Y0), (X0 + 40, Y0))
ep.add_spline(fit_points=[(X0 + 40, Y0), (X0 + 45, Y0 + 15), (X0 + 40, Y0 + 30)], degree=3)
ep.add_line((X0 + 40, Y0 + 30), (X0, Y0 + 30))
ep.add_line((X0, Y0 + 30), (X0, Y0))
guarda(doc, "bordes_spline.dxf")

# Bulges: the top side a half circle (bulge 1, counter-clockwise from its start).
BULTO = [(X0, Y0, 0), (X0 + 40, Y0, 0), (X0 + 40, Y0 + 30, 1), (X0, Y0 + 30, 0)]
doc, msp = nuevo()
msp.add_hatch().paths.add_polyline_path(BULTO, is_closed=True)
guarda(doc, "hatch_bulto.dxf")

doc, msp = nuevo()
msp.add_lwpolyline(BULTO, format="xyb", close=True)
guarda(doc, "polilinea_bulto.dxf")

# An island, two hatches, labels and a polyline beside the hatch.
doc, msp = nuevo()
h = msp.add_hatch()
h.paths.add_polyline_path(CUADRADO, is_closed=True, flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
h.paths.add_polyline_path(ISLA, is_closed=True, flags=ezdxf.const.BOUNDARY_PATH_DEFAULT)
guarda(doc, "isla.dxf")

doc, msp = nuevo()
msp.add_hatch().paths.add_polyline_path(CUADRADO, is_closed=True)
msp.add_hatch().paths.add_polyline_path([(x + 100, y) for x, y in CUADRADO], is_closed=True)
msp.add_hatch().paths.add_polyline_path([(x + 200, y) for x, y in CUADRADO], is_closed=True)
guarda(doc, "tres_hatches.dxf")

doc, msp = nuevo()
msp.add_point((X0 + 20, Y0 + 15))
msp.add_text("Parcela 12", dxfattribs={"insert": (X0 + 15, Y0 + 15)})
msp.add_lwpolyline(CUADRADO, close=True)
msp.add_hatch().paths.add_polyline_path(CUADRADO, is_closed=True)
msp.add_line((X0 - 10, Y0 - 10), (X0 + 60, Y0 + 50))
guarda(doc, "etiquetas.dxf")

# Layers named after entities, in the TABLES section before the hatch.
doc, msp = nuevo()
doc.layers.add("HATCH")
doc.layers.add("LWPOLYLINE")
msp.add_hatch(dxfattribs={"layer": "HATCH"}).paths.add_polyline_path(CUADRADO, is_closed=True)
msp.add_lwpolyline(CUADRADO, close=True, dxfattribs={"layer": "LWPOLYLINE"})
guarda(doc, "capas.dxf")

# A block placed twice: base point (5, 5), inserted at X0, Y0 with scale 2 and
# a quarter turn, and nested in a second block placed at X0 + 100, Y0.
doc, msp = nuevo()
b = doc.blocks.new(name="Parcela", base_point=(5, 5))
b.add_hatch().paths.add_polyline_path([(5, 5), (25, 5), (25, 20), (5, 20)], is_closed=True)
b.add_lwpolyline([(5, 5), (25, 5), (25, 20), (5, 20)], close=True)
b.add_text("etiqueta")
n = doc.blocks.new(name="Anidado", base_point=(0, 0))
n.add_blockref("Parcela", (5, 5))
msp.add_blockref("Parcela", (X0, Y0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
msp.add_blockref("Anidado", (X0 + 100, Y0))
guarda(doc, "bloques.dxf")

# A block that inserts itself.
doc, msp = nuevo()
b = doc.blocks.new(name="Bucle")
b.add_lwpolyline(CUADRADO, close=True)
b.add_blockref("Bucle", (1, 1))
msp.add_blockref("Bucle", (0, 0))
guarda(doc, "bloque_bucle.dxf")

# R12: a 2D polyline and a 3D one (heights dropped); no hatch.
doc, msp = nuevo("R12")
msp.add_polyline2d(CUADRADO, close=True)
msp.add_polyline3d([(x, y, 100 + i) for i, (x, y) in enumerate(ISLA)], close=True)
guarda(doc, "r12.dxf")

# Nothing to load: only lines and a text; an empty drawing; a binary one.
doc, msp = nuevo()
for (a, b) in zip(CUADRADO, CUADRADO[1:] + CUADRADO[:1]):
    msp.add_line(a, b)
msp.add_text("Parcela")
guarda(doc, "lineas.dxf")

doc, msp = nuevo()
guarda(doc, "vacio.dxf")

doc, msp = nuevo()
msp.add_hatch().paths.add_polyline_path(CUADRADO, is_closed=True)
guarda(doc, "binario.dxf", fmt="bin")
