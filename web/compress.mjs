// Writes FILE.br and FILE.gz beside each file of the built page worth compressing (`node web/compress.mjs
// DIR`), so that a static host sends the game a third of its size without compressing at every request.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.json']);
const folder = process.argv[2];
if (!folder) {
  console.error('compress: no folder given (node web/compress.mjs DIR)');
  process.exit(2);
}
for (const name of readdirSync(folder)) {
  if (!compressible.has(extname(name))) {
    continue;
  }
  const file = join(folder, name);
  const data = readFileSync(file);
  writeFileSync(file + '.br', brotliCompressSync(data, { params: {
    [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
  writeFileSync(file + '.gz', gzipSync(data, { level: 9 }));
}
