<?xml version="1.0" encoding="UTF-8"?>
<FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:gmd="http://www.isotc211.org/2005/gmd" xsi:schemaLocation="http://www.opengis.net/wfs/2.0 http://schemas.opengis.net/wfs/2.0/wfs.xsd http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd" xmlns="http://www.opengis.net/wfs/2.0" timeStamp="2026-01-01T00:00:00" numberMatched="2" numberReturned="2">
<member>
<cp:CadastralParcel gml:id="ES.LOCAL.CP.P1">
<cp:areaValue uom="m2">100</cp:areaValue>
<cp:beginLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.P1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.LOCAL.CP.P1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2"> 0 0 0 10 10 10 10 0 0 0</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>P1</localId>
<namespace>ES.LOCAL.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label/>
<cp:nationalCadastralReference/>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.P1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>5 5</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.LOCAL.CP.P2">
<cp:areaValue uom="m2">100</cp:areaValue>
<cp:beginLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.P2" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.LOCAL.CP.P2" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2"> 20 0 20 10 30 10 30 0 20 0</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>P2</localId>
<namespace>ES.LOCAL.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label/>
<cp:nationalCadastralReference/>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.P2" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>25 5</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
</FeatureCollection>
