// The page's GIS reader on GDAL built for WebAssembly (gdal3.js): fetched
// with GDAL, only when a GIS file is first used (gis_loader.js). It reads a
// file as the desktop's GIS reader does: the same drivers and open options,
// every layer in the file's order (the ones asked for skipped), each
// transformed to WGS 84 longitude and latitude when it has a reference
// system, lines and rings and lone points with the same breaks, so that the
// program draws the same points from it.
// GDAL hands each layer over as GeoJSON with 17 significant figures, which
// the browser's JSON reader turns back into the very same doubles.
async function KluxGisReader(factory, wasmBytes, dataBytes) {
  let errors = [];
  const gdal = await factory({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasmBytes, imports).then((r) => receive(r.instance, r.module));
      return {};
    },
    getPreloadedPackage: () => dataBytes.buffer.slice(dataBytes.byteOffset, dataBytes.byteOffset + dataBytes.byteLength),
    locateFile: (name) => 'gdal/' + name,
    print: () => {},
    // GDAL's messages are the reader's to report, not the console's.
    printErr: (text) => { errors.push(text); },
    preRun: [(m) => {
      m.ENV.PROJ_LIB = '/usr/share/proj';
      m.ENV.GDAL_DATA = '/usr/share/gdal';
      m.ENV.GDAL_NUM_THREADS = '0';
    }],
  });
  gdal.ccall('GDALAllRegister', null, [], []);

  // The drivers a boundary file may be opened with, chosen as the desktop's
  // reader chooses them (src/gis/gdal_file_reader.cpp): those that name its
  // extension (or, for a name that is an 8.3 name itself, one it is the
  // first three letters of), and for the extensions of the formats read
  // first their drivers too; never those that run programs or reach out
  // (GPSBabel, VRT, LIBKML, GMLAS); ".txt" is no GIS file. A Zip archive's
  // Shapefile is read through /vsizip/ by the Shapefile driver. The open
  // options keep reading from writing beside the file or reaching out.
  const refusedDrivers = ['GPSBabel', 'OGR_VRT', 'LIBKML', 'GMLAS'];
  const refusedExtensions = ['txt'];
  const firstDrivers = ['ESRI Shapefile', 'GeoJSON', 'GeoJSONSeq', 'ESRIJSON', 'TopoJSON', 'GPKG', 'KML', 'GML'];
  const firstExtensions = ['shp', 'geojson', 'json', 'gpkg', 'kml', 'gml'];
  const shapefileDriver = 'ESRI Shapefile';
  const openOptions = ['WRITE_GFS=NO', 'DOWNLOAD_SCHEMA=NO'];
  const GDAL_OF_VECTOR = 0x04, GDAL_OF_READONLY = 0;

  // The vector drivers that can open files: [{name, extensions}].
  const vectorDrivers = (() => {
    const found = [];
    const count = gdal.ccall('GDALGetDriverCount', 'number', [], []);
    for (let i = 0; i < count; ++i) {
      const d = gdal.ccall('GDALGetDriver', 'number', ['number'], [i]);
      const item = (key) => gdal.ccall('GDALGetMetadataItem', 'string', ['number', 'string', 'string'], [d, key, null]);
      if (!item('DCAP_VECTOR') || !item('DCAP_OPEN')) continue;
      const name = gdal.ccall('GDALGetDriverShortName', 'string', ['number'], [d]);
      if (refusedDrivers.includes(name)) continue;
      const list = item('DMD_EXTENSIONS') || item('DMD_EXTENSION') || '';
      const extensions = list.split(/\s+/).map((e) => e.toLowerCase())
        .filter((e) => e && !e.includes('.') && !refusedExtensions.includes(e));
      found.push({ name: name, extensions: extensions });
    }
    return found;
  })();
  const extensionOf = (name) => {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
  };
  const stands = (driverExtension, fileExtension) =>
    driverExtension === fileExtension || (fileExtension.length === 3 && driverExtension.slice(0, 3) === fileExtension);
  function driversFor(name) {
    const ext = extensionOf(name);
    if (ext === 'zip') return vectorDrivers.some((d) => d.name === shapefileDriver) ? [shapefileDriver] : [];
    const first = firstExtensions.some((e) => stands(e, ext));
    return vectorDrivers.filter((d) => d.extensions.some((e) => stands(e, ext)) ||
                                       (first && firstDrivers.includes(d.name))).map((d) => d.name);
  }

  // A null-ended list of C strings; free with freeList.
  function list(strings) {
    const at = gdal._malloc(4 * (strings.length + 1));
    strings.forEach((s, i) => {
      const n = gdal.lengthBytesUTF8(s) + 1, p = gdal._malloc(n);
      gdal.stringToUTF8(s, p, n);
      gdal.HEAPU32[(at >> 2) + i] = p;
    });
    gdal.HEAPU32[(at >> 2) + strings.length] = 0;
    return at;
  }
  function freeList(at) {
    for (let i = at >> 2; gdal.HEAPU32[i]; ++i) gdal._free(gdal.HEAPU32[i]);
    gdal._free(at);
  }
  function lastError(fallback) {
    const text = gdal.ccall('CPLGetLastErrorMsg', 'string', [], []);
    return text || errors.find((e) => e.trim()) || fallback;
  }
  function failed() { return gdal.ccall('CPLGetLastErrorType', 'number', [], []) >= 3; }
  function reset() {
    errors = [];
    gdal.ccall('CPLErrorReset', null, [], []);
  }

  let serial = 0;
  // The files put where GDAL reads them, the dataset opened, the job done,
  // and everything taken away again.
  function withDataset(files, job) {
    const folder = '/in' + ++serial;
    gdal.FS.mkdirTree(folder);
    try {
      for (const f of files) gdal.FS.writeFile(folder + '/' + f.name, f.bytes);
      reset();
      const drivers = driversFor(files[0].name);
      if (!drivers.length) return { end: 'openFailed', message: 'not a file of GDAL\'s vector formats' };
      const d = list(drivers), o = list(openOptions);
      const open = (path) => gdal.ccall('GDALOpenEx', 'number', ['string', 'number', 'number', 'number', 'number'],
                                        [path, GDAL_OF_VECTOR | GDAL_OF_READONLY, d, o, 0]);
      let ds;
      if (extensionOf(files[0].name) === 'zip') {
        // The archive's Shapefile at its top, or in a folder of the
        // archive's own name (the page's GDAL lists no archive's folders).
        const zip = '/vsizip/' + folder + '/' + files[0].name;
        const stem = files[0].name.slice(0, files[0].name.lastIndexOf('.'));
        ds = open(zip) || open(zip + '/' + stem);
        if (!ds) {
          freeList(d);
          freeList(o);
          return { end: 'openFailed', message: 'the Zip file holds no Shapefile (.shp) at its top' };
        }
      } else {
        ds = open(folder + '/' + files[0].name);
      }
      freeList(d);
      freeList(o);
      if (!ds) return { end: 'openFailed', message: lastError('not a file of GDAL\'s vector formats') };
      try {
        return job(ds);
      } finally {
        gdal.ccall('GDALClose', null, ['number'], [ds]);
      }
    } finally {
      for (const name of gdal.FS.readdir(folder)) if (name !== '.' && name !== '..') gdal.FS.unlink(folder + '/' + name);
      gdal.FS.rmdir(folder);
    }
  }

  // ogrinfo's description of every layer: names, geometry fields with their
  // extent and reference system, feature counts.
  function describe(ds) {
    const options = list(['-json', '-so', '-al']);
    const infoOptions = gdal.ccall('GDALVectorInfoOptionsNew', 'number', ['number', 'number'], [options, 0]);
    freeList(options);
    const text = gdal.ccall('GDALVectorInfo', 'number', ['number', 'number'], [ds, infoOptions]);
    gdal.ccall('GDALVectorInfoOptionsFree', null, ['number'], [infoOptions]);
    if (!text) throw new Error(lastError('the file\'s layers cannot be listed'));
    const info = JSON.parse(gdal.UTF8ToString(text));
    gdal._free(text);
    return info.layers || [];
  }

  // A GeoPackage keeps "no reference system" as one of its two undefined
  // systems, which GDAL hands on by name.
  function hasReferenceSystem(field) {
    const crs = field.coordinateSystem;
    if (!crs || !crs.wkt) return false;
    const json = crs.projjson || {};
    const undefinedOne = typeof json.name === 'string' && json.name.startsWith('Undefined ');
    return !(undefinedOne && !json.id);
  }
  const edge = 1e-9;
  function extentCanBeDegrees(extent) {
    if (!Array.isArray(extent) || extent.length < 4) return true;
    const [minX, minY, maxX, maxY] = extent;
    return minX >= -180 - edge && maxX <= 360 + edge && minY >= -90 - edge && maxY <= 90 + edge;
  }

  // The kind of a layer's geometry in a word or two of the layer list.
  function geometryWord(layer) {
    const field = (layer.geometryFields || [])[0];
    if (!field) return 'none';
    const type = String(field.type || '').replace(/( ?(Z|M|ZM|25D)|25D)$/, '');
    const words = {
      Point: 'point', LineString: 'line', CircularString: 'line', CompoundCurve: 'line', Polygon: 'polygon',
      CurvePolygon: 'polygon', Triangle: 'polygon', MultiPoint: 'multipoint', MultiLineString: 'multiline',
      MultiCurve: 'multiline', MultiPolygon: 'multipolygon', MultiSurface: 'multipolygon',
      GeometryCollection: 'collection', None: 'none',
    };
    return words[type] || 'mixed';
  }
  // Drivers that keep a layer's feature count, so that the list shows it
  // without the layer being read through.
  const countsKept = /^(ESRI Shapefile|GPKG|GeoJSON|ESRIJSON|TopoJSON)$/;

  // The layer as GeoJSON in WGS 84 longitude/latitude (when it has a
  // reference system), curves made lines.
  function layerAsGeoJson(ds, name, transform) {
    const out = '/out' + ++serial + '.json';
    const options = list(['-f', 'GeoJSON', '-lco', 'RFC7946=NO', '-lco', 'SIGNIFICANT_FIGURES=17',
                          '-lco', 'WRITE_NAME=NO', '-nlt', 'CONVERT_TO_LINEAR', '-skipfailures']
      .concat(transform ? ['-t_srs', 'EPSG:4326'] : []).concat([name]));
    const translateOptions = gdal.ccall('GDALVectorTranslateOptionsNew', 'number', ['number', 'number'], [options, 0]);
    freeList(options);
    const sources = gdal._malloc(4);
    gdal.HEAPU32[sources >> 2] = ds;
    reset();
    const result = gdal.ccall('GDALVectorTranslate', 'number', ['string', 'number', 'number', 'number', 'number', 'number'],
                              [out, 0, 1, sources, translateOptions, 0]);
    gdal._free(sources);
    gdal.ccall('GDALVectorTranslateOptionsFree', null, ['number'], [translateOptions]);
    if (result) gdal.ccall('GDALClose', null, ['number'], [result]);
    if (!result || failed()) {
      const why = lastError(transform ? 'cannot be transformed to WGS 84' : 'cannot be read');
      if (gdal.FS.analyzePath(out).exists) gdal.FS.unlink(out);
      throw new Error(why);
    }
    const text = gdal.FS.readFile(out, { encoding: 'utf8' });
    gdal.FS.unlink(out);
    return JSON.parse(text);
  }

  // Records of three numbers: [0, -, -] a feature begins, [1, lon, lat]
  // the first point of a line (or a lone point), [2, lon, lat] the next.
  function walkFeatures(collection, out) {
    const line = (points, closeRing) => {
      if (!Array.isArray(points) || !points.length) return;
      const first = points[0], last = points[points.length - 1];
      const close = closeRing && (first[0] !== last[0] || first[1] !== last[1]);
      points.forEach((p, i) => { out.push(i ? 2 : 1, p[0], p[1]); });
      if (close) out.push(2, first[0], first[1]);
    };
    const walk = (g, depth) => {
      if (!g || depth > 32) return;
      const c = g.coordinates;
      switch (g.type) {
        case 'Point': if (Array.isArray(c) && c.length >= 2) line([c], false); break;
        case 'LineString': line(c, false); break;
        case 'Polygon': (c || []).forEach((ring) => line(ring, true)); break;
        case 'MultiPoint': (c || []).forEach((p) => { if (Array.isArray(p) && p.length >= 2) line([p], false); }); break;
        case 'MultiLineString': (c || []).forEach((l) => line(l, false)); break;
        case 'MultiPolygon': (c || []).forEach((poly) => (poly || []).forEach((ring) => line(ring, true))); break;
        case 'GeometryCollection': (g.geometries || []).forEach((part) => walk(part, depth + 1)); break;
        default: break;
      }
    };
    for (const feature of collection.features || []) {
      out.push(0, 0, 0);
      walk(feature.geometry, 0);
    }
  }

  return {
    // The extensions this GDAL reads by the desktop's rules, sorted, and
    // "zip" with the Shapefile driver: for the test that holds the page's
    // list to it.
    extensions: () => Array.from(new Set(vectorDrivers.flatMap((d) => d.extensions).concat(
      vectorDrivers.some((d) => d.name === shapefileDriver) ? ['zip'] : []))).sort(),
    // {layers: [{name, geometry, features}]} or {end: 'openFailed', message}.
    layers: (files) => withDataset(files, (ds) => {
      const driver = gdal.ccall('GDALGetDriverShortName', 'string', ['number'],
                                [gdal.ccall('GDALGetDatasetDriver', 'number', ['number'], [ds])]);
      return {
        layers: describe(ds).map((layer) => ({
          name: layer.name,
          geometry: geometryWord(layer),
          features: countsKept.test(driver) && typeof layer.featureCount === 'number' ? layer.featureCount : -1,
        })),
      };
    }),
    // {end, message, points: Float64Array of the records above}; end is
    // 'completed', 'openFailed', 'layerFailed' or 'notDegrees', and the
    // points are those read before it.
    read: (files, skipped) => withDataset(files, (ds) => {
      const out = [];
      const answer = (end, message) => ({ end: end, message: message || '', points: Float64Array.from(out) });
      for (const layer of describe(ds)) {
        if (skipped.includes(layer.name)) continue;
        const field = (layer.geometryFields || [])[0];
        // A layer without geometry has nothing to draw.
        if (!field) continue;
        const transform = hasReferenceSystem(field);
        if (!transform && !extentCanBeDegrees(field.extent)) {
          return answer('notDegrees', 'Layer ' + layer.name + ' has no coordinate system, and its coordinates are not ' +
                                      'degrees of longitude and latitude.');
        }
        let collection;
        try {
          collection = layerAsGeoJson(ds, layer.name, transform);
        } catch (e) {
          return answer('layerFailed', 'layer ' + layer.name + ': ' + e.message);
        }
        walkFeatures(collection, out);
      }
      return answer('completed');
    }),
  };
}
