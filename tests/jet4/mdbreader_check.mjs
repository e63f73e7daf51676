// Reads a database with mdb-reader and checks it against the CSV it was
// written from: one user table, its columns in order with their types, and
// every row, cell for cell.
// usage: node mdbreader_check.mjs NODE_MODULES FILE.mdb TABLE FILE.csv FILE.types
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [nodeModules, mdbPath, tableName, csvPath, typesPath] = process.argv.slice(2);
const { default: MDBReader } = await import(path.join(nodeModules, 'mdb-reader', 'lib', 'node', 'index.js'));

function parseCsv(text) {
  const rows = [];
  let row = [], cell = '', quoted = false, i = 0;
  if (text.startsWith('\uFEFF')) i = 1;
  for (; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { cell += '"'; ++i; }
      else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(cell); cell = ''; }
    else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') ++i;
      row.push(cell); rows.push(row); row = []; cell = '';
    } else cell += c;
  }
  if (cell !== '' || row.length) { row.push(cell); rows.push(row); }
  return rows;
}

function typeOf(rules, name) {
  const exact = rules.find(r => !r.pattern.includes('*') && r.pattern === name);
  if (exact) return exact.type;
  const glob = rules.find(r => r.pattern.includes('*') &&
    new RegExp('^' + r.pattern.split('*').map(s => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('.*') + '$').test(name));
  return glob?.type;
}

const failures = [];
const fail = msg => { failures.push(msg); };

const rules = readFileSync(typesPath, 'utf8').split('\n').map(l => l.trim())
  .filter(l => l && !l.startsWith('#')).flatMap(l => l.split(','))
  .map(r => r.trim()).filter(Boolean).map(r => { const k = r.lastIndexOf('='); return { pattern: r.slice(0, k), type: r.slice(k + 1) }; });
const csv = parseCsv(readFileSync(csvPath, 'utf8'));
const header = csv[0];
const expectedRows = csv.slice(1);

const reader = new MDBReader(readFileSync(mdbPath));
const names = reader.getTableNames();
if (JSON.stringify(names) !== JSON.stringify([tableName])) fail(`user tables ${JSON.stringify(names)}, expected ["${tableName}"]`);
const table = reader.getTable(tableName);
const columns = table.getColumns();
const typeName = { Text: 'text', Long: 'long', Double: 'double' };
if (columns.length !== header.length) fail(`${columns.length} columns, expected ${header.length}`);
header.forEach((name, i) => {
  const col = columns[i];
  if (!col) return;
  const want = typeName[typeOf(rules, name)];
  if (col.name !== name) fail(`column ${i}: name ${col.name}, expected ${name}`);
  if (col.type !== want) fail(`column ${name}: type ${col.type}, expected ${want}`);
});
if (table.rowCount !== expectedRows.length) fail(`rowCount ${table.rowCount}, expected ${expectedRows.length}`);
const data = table.getData();
if (data.length !== expectedRows.length) fail(`${data.length} rows, expected ${expectedRows.length}`);
expectedRows.forEach((cells, r) => {
  const got = data[r];
  if (!got) return;
  header.forEach((name, c) => {
    const cell = cells[c];
    const type = typeOf(rules, name);
    const want = cell === '' ? null : type === 'Text' ? cell : Number(cell);
    if (got[name] !== want) fail(`row ${r + 1}, ${name}: ${JSON.stringify(got[name])}, expected ${JSON.stringify(want)}`);
  });
});
if (failures.length) {
  console.error(failures.slice(0, 30).join('\n'));
  process.exit(1);
}
console.log(`mdb-reader: ${tableName}: ${columns.length} columns, ${data.length} rows agree`);
