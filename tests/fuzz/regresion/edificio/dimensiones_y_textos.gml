<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:base="urn:x-inspire:specification:gmlas:BaseTypes:3.2" xmlns:bu-ext2d="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0" xmlns:gml="http://www.opengis.net/gml/3.2">
<gml:featureMember><bu-ext2d:Building><base:localId>R1</base:localId>
<gml:Surface srsName="urn:ogc:def:crs:EPSG::25830" srsDimension="3"><gml:patches>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>1 2 9 3 4 9 5 1 9 1 2 9</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList srsDimension="2">1 2 3 4 5 1 1 2</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>
</gml:patches></gml:Surface>
<gml:Surface srsName="urn:ogc:def:crs:EPSG::25830"><gml:patches>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>1 2 3 4 5 1 1 2</gml:posList></gml:LinearRing></gml:exterior>
<gml:interior><gml:LinearRing srsDimension=" 3 "><gml:posList>1 2 9 3 4 9 5 1 9 1 2 9</gml:posList></gml:LinearRing></gml:interior></gml:PolygonPatch>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>
  1 2<!-- a -->3 4 <![CDATA[5 1]]> 1 2</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList><![CDATA[5 6 7 8 9 5 5 6]]></gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList/></gml:LinearRing></gml:exterior></gml:PolygonPatch>
<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:pos>1 2</gml:pos><gml:pos>3 4</gml:pos><gml:pos>5 1</gml:pos><gml:pos>1 2</gml:pos></gml:LinearRing></gml:exterior></gml:PolygonPatch>
</gml:patches></gml:Surface>
</bu-ext2d:Building></gml:featureMember>
</gml:FeatureCollection>
