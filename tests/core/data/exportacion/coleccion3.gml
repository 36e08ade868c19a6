<?xml version="1.0" encoding="UTF-8"?>
<FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns="http://www.opengis.net/wfs/2.0" numberMatched="3" numberReturned="3">
  <member>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.COL-A">
      <cp:areaValue uom="m2">1600</cp:areaValue>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.COL-A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.COL-A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList srsDimension="2">447000.25 4078000.75 447000.25 4078040.75 447040.25 4078040.75 447040.25 4078000.75 447000.25 4078000.75</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3"><localId>COL-A</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>
    </cp:CadastralParcel>
  </member>
  <member>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.COL-B">
      <cp:areaValue uom="m2">1600</cp:areaValue>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.COL-B" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.COL-B" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList srsDimension="2">447040.25 4078000.75 447040.25 4078040.75 447080.25 4078040.75 447080.25 4078000.75 447040.25 4078000.75</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3"><localId>COL-B</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>
    </cp:CadastralParcel>
  </member>
  <member>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.COL-C">
      <cp:areaValue uom="m2">1260</cp:areaValue>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.COL-C" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.COL-C" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList srsDimension="2">447080.25 4078000.75 447080.25 4078036.25 447115.75 4078036.25 447115.75 4078000.75 447080.25 4078000.75</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3"><localId>COL-C</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>
    </cp:CadastralParcel>
  </member>
</FeatureCollection>
