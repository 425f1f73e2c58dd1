// The web maps' way to a tile's polygons, timed on the same bytes as the map's own build: decode every feature of every
// layer and triangulate every polygon. Each line on standard input runs it once and answers with its milliseconds.
import {readFileSync} from 'node:fs';
import {createInterface} from 'node:readline';
import {VectorTile, classifyRings} from '@mapbox/vector-tile';
import {PbfReader} from 'pbf';
import earcut, {flatten} from 'earcut';

const bytes = readFileSync(process.argv[2]);

function build() {
  const tile = new VectorTile(new PbfReader(bytes));
  let triangles = 0;
  for (const name of Object.keys(tile.layers)) {
    const layer = tile.layers[name];
    for (let i = 0; i < layer.length; ++i) {
      const feature = layer.feature(i);
      const geometry = feature.loadGeometry();
      if (feature.type !== 3) continue;
      for (const polygon of classifyRings(geometry)) {
        const data = flatten(polygon.map((ring) => ring.map((point) => [point.x, point.y])));
        triangles += earcut(data.vertices, data.holes, data.dimensions).length / 3;
      }
    }
  }
  return triangles;
}

let kept = 0;
for await (const line of createInterface({input: process.stdin})) {
  if (!line) continue;
  const start = process.hrtime.bigint();
  kept += build();
  process.stdout.write(`${Number(process.hrtime.bigint() - start) / 1e6}\n`);
}
// What was built is used, so that no part of it can be left out.
if (kept < 0) process.exitCode = 1;
