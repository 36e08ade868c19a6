<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="X">
<gml:boundedBy/>
</gml:FeatureCollection>
