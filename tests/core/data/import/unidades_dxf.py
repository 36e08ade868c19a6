"""Writes drawings of one parcel (a hatch) and one construction (a closed
polyline) in several units, with ezdxf: unidades_CODE.dxf in the unit of
$INSUNITS code CODE, its coordinates scaled from metres; metros_con_CODE.dxf
in metres under that header; local_CODE.dxf with small local coordinates.

Usage: unidades_dxf.py FOLDER
"""
import sys

import ezdxf

carpeta = sys.argv[1]
PARCELA = [(447123.4567, 4078123.1234), (447223.1, 4078123.2), (447223.15, 4078223.9877), (447123.4, 4078223.5)]
METROS = {1: 0.0254, 2: 0.3048, 4: 0.001, 5: 0.01, 6: 1.0, 7: 1000.0, 14: 0.1}


def dibujo(nombre, unidades, escala):
    doc = ezdxf.new("R2010")
    doc.units = unidades
    puntos = [(x / escala, y / escala) for x, y in PARCELA]
    msp = doc.modelspace()
    msp.add_hatch().paths.add_polyline_path(puntos, is_closed=True)
    msp.add_lwpolyline(puntos, close=True)
    doc.saveas(f"{carpeta}/{nombre}")


for codigo, metros in METROS.items():
    dibujo(f"unidades_{codigo}.dxf", codigo, metros)
    dibujo(f"metros_con_{codigo}.dxf", codigo, 1.0)
doc = ezdxf.new("R2010")
doc.units = 4
doc.modelspace().add_hatch().paths.add_polyline_path([(0, 0), (1234.5, 0), (1234.5, 800), (0, 800)], is_closed=True)
doc.modelspace().add_lwpolyline([(0, 0), (1234.5, 0), (1234.5, 800), (0, 800)], close=True)
doc.saveas(f"{carpeta}/local_4.dxf")
