<?xml version="1.0" encoding="UTF-8"?>
<FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns="http://www.opengis.net/wfs/2.0" numberMatched="1" numberReturned="1">
  <member>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.HUECO-1">
      <cp:areaValue uom="m2">3300</cp:areaValue>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.HUECO-1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.HUECO-1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior><gml:LinearRing><gml:posList srsDimension="2">447100.125 4078100.250 447100.125 4078160.250 447160.125 4078160.250 447160.125 4078100.250 447100.125 4078100.250</gml:posList></gml:LinearRing></gml:exterior>
                  <gml:interior><gml:LinearRing><gml:posList srsDimension="2">447120.5 4078120.75 447140.5 4078120.75 447140.5 4078135.75 447120.5 4078135.75 447120.5 4078120.75</gml:posList></gml:LinearRing></gml:interior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3"><localId>HUECO-1</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>
    </cp:CadastralParcel>
  </member>
</FeatureCollection>
