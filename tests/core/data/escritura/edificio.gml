<?xml version="1.0" encoding="UTF-8"?>
<!--Edificio para la D.G. del Catastro.-->
<gml:FeatureCollection gml:id="ES.SDGC.BU" xmlns:base="urn:x-inspire:specification:gmlas:BaseTypes:3.2" xmlns:bu-core2d="http://inspire.jrc.ec.europa.eu/schemas/bu-core2d/2.0" xmlns:bu-ext2d="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0 http://inspire.ec.europa.eu/draft-schemas/bu-ext2d/2.0/BuildingExtended2D.xsd">
  <gml:featureMember>
    <bu-ext2d:Building gml:id="ES.SDGC.BU.9872023VH5797S">
      <bu-core2d:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated" />
      <bu-core2d:conditionOfConstruction>functional</bu-core2d:conditionOfConstruction>
      <bu-core2d:dateOfConstruction>
        <bu-core2d:DateOfEvent>
          <bu-core2d:beginning>2005-03-01T00:00:00</bu-core2d:beginning>
          <bu-core2d:end>2005-03-01T00:00:00</bu-core2d:end>
        </bu-core2d:DateOfEvent>
      </bu-core2d:dateOfConstruction>
      <bu-core2d:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated" />
      <bu-core2d:inspireId>
        <base:Identifier>
          <base:localId>9872023VH5797S</base:localId>
          <base:namespace>ES.SDGC.BU</base:namespace>
        </base:Identifier>
      </bu-core2d:inspireId>
      <bu-ext2d:geometry>
        <bu-core2d:BuildingGeometry>
          <bu-core2d:geometry>
            <gml:Surface gml:id="Surface_ES.SDGC.BU.9872023VH5797S" srsName="URN:OGC:DEF:CRS:EPSG::25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList> 447000.5 4078000.25 447000.5 4078010.25 447010.5 4078010.75 447010.5 4078000.75 447000.5 4078000.25</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                  <gml:interior>
                    <gml:LinearRing>
                      <gml:posList> 447002 4078002 447004 4078002 447004 4078004 447002 4078004 447002 4078002</gml:posList>
                    </gml:LinearRing>
                  </gml:interior>
                </gml:PolygonPatch>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList> 447050 4078000 447050 4078010.25 447060.5 4078010.25 447060.5 4078000 447050 4078000</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </bu-core2d:geometry>
          <bu-core2d:horizontalGeometryEstimatedAccuracy uom="m">0.1</bu-core2d:horizontalGeometryEstimatedAccuracy>
          <bu-core2d:horizontalGeometryReference>footPrint</bu-core2d:horizontalGeometryReference>
          <bu-core2d:referenceGeometry>true</bu-core2d:referenceGeometry>
        </bu-core2d:BuildingGeometry>
      </bu-ext2d:geometry>
      <bu-ext2d:currentUse>1_residential</bu-ext2d:currentUse>
      <bu-ext2d:numberOfBuildingUnits>2</bu-ext2d:numberOfBuildingUnits>
      <bu-ext2d:numberOfDwellings>1</bu-ext2d:numberOfDwellings>
      <bu-ext2d:numberOfFloorsAboveGround>3</bu-ext2d:numberOfFloorsAboveGround>
      <bu-ext2d:officialArea>
        <bu-ext2d:OfficialArea>
          <bu-ext2d:officialAreaReference>grossFloorArea</bu-ext2d:officialAreaReference>
          <bu-ext2d:value uom="m2">123.45</bu-ext2d:value>
        </bu-ext2d:OfficialArea>
      </bu-ext2d:officialArea>
    </bu-ext2d:Building>
  </gml:featureMember>
  <gml:featureMember />
  <gml:featureMember>
    <bu-ext2d:OtherConstruction gml:id="ES.SDGC.BU.9872023VH5797S_PI.1">
      <bu-core2d:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated" />
      <bu-core2d:conditionOfConstruction xsi:nil="true" nilReason="other:unpopulated" />
      <bu-core2d:inspireId>
        <base:Identifier>
          <base:localId>9872023VH5797S_PI.1</base:localId>
          <base:namespace>ES.SDGC.BU</base:namespace>
        </base:Identifier>
      </bu-core2d:inspireId>
      <bu-ext2d:constructionNature>openAirPool</bu-ext2d:constructionNature>
      <bu-ext2d:geometry>
        <gml:Polygon gml:id="Polygon_ES.SDGC.BU.9872023VH5797S_PI.1" srsName="urn:ogc:def:crs:EPSG::25830">
          <gml:exterior>
            <gml:LinearRing>
              <gml:posList srsDimension="2"> 447020.125 4078000 447030 4078005.5 447030 4078000 447020.125 4078000</gml:posList>
            </gml:LinearRing>
          </gml:exterior>
        </gml:Polygon>
      </bu-ext2d:geometry>
    </bu-ext2d:OtherConstruction>
  </gml:featureMember>
</gml:FeatureCollection>
