// GIS files on the page: GDAL (the npm package gdal3.js, in gdal/) and our
// reader on it (klux_gis.js) are fetched only when a GIS file is first
// uploaded or opened, so a page that never sees one never loads them. Its
// own file because it is the page's one door to GDAL. (--pre-js)
function KluxGisFiles(page) {
  let ready = null;  // resolves to the reader once GDAL is there
  let failure = '';

  function say(text) { page.note.textContent = text; }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' could not be fetched'));
      document.head.appendChild(script);
    });
  }

  // Loads GDAL, saying how far it got; a failure is said in plain words and
  // the next GIS file tries again.
  function load() {
    if (ready) return ready;
    failure = '';
    const counted = {};
    const progress = (name) => (got, total) => {
      counted[name] = { got: got, total: total };
      let sum = 0, all = 0;
      for (const c of Object.values(counted)) { sum += c.got; all += c.total; }
      say('Loading GDAL for GIS files: ' + page.kb(sum) + (all >= sum && all > 0 ? ' of ' + page.kb(all) : '') + ' KB');
    };
    say('Loading GDAL for GIS files');
    ready = (async () => {
      await loadScript('klux_gis.js');
      await loadScript('gdal/gdal3WebAssembly.js');
      const wasm = page.fetchCounted('gdal/gdal3WebAssembly.wasm', progress('wasm'));
      const data = page.fetchCounted('gdal/gdal3WebAssembly.data', progress('data'));
      const reader = await KluxGisReader(CModule, await wasm, await data);
      say('');
      return reader;
    })();
    ready.catch((e) => {
      console.warn('GDAL could not be loaded', e);
      failure = 'GDAL, which reads GIS files on this page, could not be loaded (' + (e && e.message ? e.message : e) +
                '). GIS files cannot be drawn here until it loads: reload the page to try again.';
      say(failure);
      ready = null;
    });
    return ready;
  }

  // The file at `path` on the program's drive and the files beside it that
  // share its name (a Shapefile's .shx, .dbf, .prj, ...): {name, bytes}.
  function filesOf(path) {
    const slash = path.lastIndexOf('/');
    const folder = path.slice(0, slash) || '/', name = path.slice(slash + 1);
    const dot = name.lastIndexOf('.');
    const stem = (dot > 0 ? name.slice(0, dot) : name).toLowerCase();
    const files = [{ name: name, bytes: FS.readFile(path) }];
    for (const other of FS.readdir(folder)) {
      if (other === name || other === '.' || other === '..') continue;
      const d = other.lastIndexOf('.');
      if (d <= 0 || other.slice(0, d).toLowerCase() !== stem) continue;
      const p = folder.replace(/\/$/, '') + '/' + other;
      if (FS.isFile(FS.stat(p).mode)) files.push({ name: other, bytes: FS.readFile(p) });
    }
    return files;
  }

  // Opens GDAL for the program: an answer of the reader, or the failure.
  async function withReader(path, job) {
    let reader;
    try {
      reader = await load();
    } catch (e) {
      return { end: 'openFailed', message: 'GDAL could not be loaded on this page' };
    }
    try {
      return job(reader, filesOf(path));
    } catch (e) {
      return { end: 'openFailed', message: e && e.message ? e.message : String(e) };
    }
  }

  return {
    load: () => { load().catch(() => {}); },
    layers: (path) => withReader(path, (reader, files) => reader.layers(files)),
    read: (path, skipped) => withReader(path, (reader, files) => reader.read(files, skipped)),
    failure: () => failure,
    // Resolves true once GDAL is loaded (false when it could not be), for
    // whoever waits for an upload's GDAL.
    ready: () => (ready ? ready.then(() => true, () => false) : Promise.resolve(false)),
    // What the page's GDAL reads by the desktop's rules, once it is loaded
    // (for the tests).
    gdalExtensions: () => load().then((reader) => reader.extensions()),
  };
}

// The extensions of GIS files on the page: those the desktop program takes
// (what Debian's GDAL names, by the same rules, and ZIP for a zipped
// Shapefile) where the page's GDAL reads them too. The browser test
// GisExtensionsAreTheDesktopsWhereThePagesGdalReadsThem holds this list to
// both GDALs.
KluxGisFiles.extensions = [
  '000', 'csv', 'db', 'dbf', 'dgn', 'dwg', 'dxf', 'e00', 'fgb', 'gdb', 'geojson', 'geojsonl', 'geojsons', 'gml',
  'gmt', 'gpkg', 'gpx', 'gxt', 'jml', 'json', 'kml', 'mbtiles', 'mid', 'mif', 'mvt', 'ods', 'osm', 'pbf', 'pix',
  'shp', 'shz', 'sqlite', 'svg', 'sxf', 'tab', 'thf', 'topojson', 'vct', 'vfk', 'x10', 'xlsm', 'xlsx', 'xml', 'zip',
];
// What the desktop program reads and the page's GDAL cannot (its drivers
// for these need libraries the WebAssembly build leaves out): named when
// uploaded, so that nobody waits for a map of them here.
KluxGisFiles.desktopOnly = ['accdb', 'bag', 'fits', 'ili', 'itf', 'j2k', 'jp2', 'mdb', 'nc', 'pdf', 'xls', 'xtf'];

KluxGisFiles.extensionOf = (name) => {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
};
// The names of the files GDAL reads for the program, as the desktop's GIS
// reader takes them.
KluxGisFiles.isGisFile = (name) => KluxGisFiles.extensions.includes(KluxGisFiles.extensionOf(name));
// What an upload of these names cannot give the program on this page, in
// words; "" when nothing.
KluxGisFiles.refusedAtUpload = (names) => {
  const refused = names.filter((n) => KluxGisFiles.desktopOnly.includes(KluxGisFiles.extensionOf(n)));
  if (!refused.length) return '';
  const kinds = Array.from(new Set(refused.map((n) => '.' + KluxGisFiles.extensionOf(n)))).join(', ');
  return refused.join(', ') + (refused.length > 1 ? ' are' : ' is') + ' on drive C:, but the GDAL of this page ' +
         'cannot read ' + kinds + ' files (the desktop program can): no map is drawn from ' +
         (refused.length > 1 ? 'them' : 'it') + ' here.';
};
