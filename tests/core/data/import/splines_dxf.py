"""Writes drawings with splines (ezdxf) and, beside each, ezdxf's own
evaluation of the curve: NAME.dxf and NAME.curva, one "x y" line per point of
the curve, 4000 steps of its parameter.

Usage: splines_dxf.py FOLDER
"""
import sys

import ezdxf
from ezdxf.math import BSpline, fit_points_to_cad_cv

X0, Y0 = 447000.0, 4078000.0
carpeta = sys.argv[1]
PASOS = 4000


def guarda_curva(nombre, bspline):
    with open(f"{carpeta}/{nombre}.curva", "w") as f:
        for p in bspline.approximate(PASOS):
            f.write(f"{p.x!r} {p.y!r}\n")


def lee(nombre):
    return ezdxf.readfile(f"{carpeta}/{nombre}.dxf").modelspace()


# A hatch whose top is a rational spline with uneven knots, closed by lines.
CONTROL = [(X0, Y0 + 30), (X0 + 6, Y0 + 52), (X0 + 15, Y0 + 41), (X0 + 27, Y0 + 60), (X0 + 36, Y0 + 38), (X0 + 40, Y0 + 30)]
NUDOS = [0, 0, 0, 0, 0.13, 0.72, 2.5, 2.5, 2.5, 2.5]
PESOS = [1, 3.5, 0.4, 2.2, 1.3, 1]
doc = ezdxf.new("R2010")
ep = doc.modelspace().add_hatch().paths.add_edge_path()
ep.add_line((X0, Y0), (X0 + 40, Y0))
ep.add_line((X0 + 40, Y0), (X0 + 40, Y0 + 30))
# drawn from right to left, as the path goes round
ep.add_spline(control_points=CONTROL[::-1], knot_values=[2.5 - u for u in NUDOS[::-1]], weights=PESOS[::-1], degree=3)
ep.add_line((X0, Y0 + 30), (X0, Y0))
doc.saveas(f"{carpeta}/spline_pesos.dxf")
borde = lee("spline_pesos").query("HATCH")[0].paths[0].edges[2]
guarda_curva("spline_pesos", borde.construction_tool())

# A hatch whose right side is a spline given by fit points only, with end tangents.
AJUSTE = [(X0 + 40, Y0), (X0 + 47, Y0 + 6), (X0 + 43, Y0 + 13), (X0 + 52, Y0 + 24), (X0 + 40, Y0 + 30)]
doc = ezdxf.new("R2010")
ep = doc.modelspace().add_hatch().paths.add_edge_path()
ep.add_line((X0, Y0), (X0 + 40, Y0))
ep.add_spline(fit_points=AJUSTE, degree=3, start_tangent=(1, 2), end_tangent=(-3, 1))
ep.add_line((X0 + 40, Y0 + 30), (X0, Y0 + 30))
ep.add_line((X0, Y0 + 30), (X0, Y0))
doc.saveas(f"{carpeta}/spline_ajuste_hatch.dxf")
guarda_curva("spline_ajuste_hatch", fit_points_to_cad_cv(AJUSTE, tangents=[(1, 2), (-3, 1)]))

# Closed SPLINE entities for the building editor: one through fit points only
# (tangents estimated), one by weighted control points with uneven knots.
ANILLO = [(X0, Y0), (X0 + 30, Y0 - 4), (X0 + 42, Y0 + 18), (X0 + 20, Y0 + 33), (X0 - 6, Y0 + 21), (X0, Y0)]
doc = ezdxf.new("R2010")
doc.modelspace().add_spline(ANILLO)
doc.saveas(f"{carpeta}/spline_ajuste.dxf")
guarda_curva("spline_ajuste", lee("spline_ajuste").query("SPLINE")[0].construction_tool())

CERRADA = [(X0, Y0), (X0 + 25, Y0 - 10), (X0 + 45, Y0 + 5), (X0 + 38, Y0 + 30), (X0 + 10, Y0 + 36), (X0 - 8, Y0 + 15), (X0, Y0)]
doc = ezdxf.new("R2010")
s = doc.modelspace().add_open_spline(CERRADA, degree=3, knots=[0, 0, 0, 0, 0.3, 1.1, 1.4, 3, 3, 3, 3])
s.weights = [1, 0.6, 2.5, 1, 4, 0.8, 1]
s.closed = True
doc.saveas(f"{carpeta}/spline_pesos_cerrada.dxf")
guarda_curva("spline_pesos_cerrada", lee("spline_pesos_cerrada").query("SPLINE")[0].construction_tool())

# An open spline is no construction.
doc = ezdxf.new("R2010")
doc.modelspace().add_spline(ANILLO[:-1])
doc.saveas(f"{carpeta}/spline_abierta.dxf")
