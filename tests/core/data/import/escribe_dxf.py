"""Writes the drawings the import tests read, with a real DXF writer (ezdxf).

Usage: escribe_dxf.py FOLDER
  ezdxf_hatch.dxf       one hatch whose boundary is the parcel outline
  ezdxf_polilineas.dxf  three closed lightweight polylines (a building, a
                        courtyard and a pool)
"""
import sys

import ezdxf

PARCELA = [(447123.45678, 4078123.12345), (447223.1, 4078123.2),
           (447223.15, 4078223.987654), (447123.4, 4078223.5)]

CONSTRUCCIONES = [
    [(447000.5, 4078000.25), (447100.123456, 4078000.25), (447100.5, 4078100.75), (447000.5, 4078100.75)],
    [(447010.5, 4078010.5), (447020.5, 4078010.5), (447020.5, 4078020.5)],
    [(447050.12345, 4078050.98765), (447060.5, 4078050.98765), (447060.5, 4078060.5)],
]

carpeta = sys.argv[1]

doc = ezdxf.new("R2010")
hatch = doc.modelspace().add_hatch(color=2)
hatch.paths.add_polyline_path(PARCELA, is_closed=True)
doc.saveas(f"{carpeta}/ezdxf_hatch.dxf")

doc = ezdxf.new("R2010")
for anillo in CONSTRUCCIONES:
    doc.modelspace().add_lwpolyline(anillo, close=True)
doc.saveas(f"{carpeta}/ezdxf_polilineas.dxf")
