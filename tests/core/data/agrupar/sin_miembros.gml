<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2">
<gml:featureMember><cp:CadastralParcel xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/3.0" gml:id="X"/></gml:featureMember>
</gml:FeatureCollection>
