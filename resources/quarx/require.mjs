// CommonJS modules read through the host's loader: a module cache, exports and module.exports,
// paths relative to the requiring module, cycles answered with the partial exports.
// A module's name is its source path without ".js" ('ui/login' for ui/login.js), so 'ui/login'
// and 'ui/login.js' are one module; the loader is asked for that name and maps it to its file.
import { native } from './native.mjs';

const cache = new Map();
const named = Symbol('module error named');

function normalize(path) {
  const out = [];
  for (const part of path.split('/')) {
    if (part === '' || part === '.') continue;
    if (part === '..') {
      if (out.length > 0 && out[out.length - 1] !== '..') out.pop();
      else out.push('..');
    } else {
      out.push(part);
    }
  }
  return out.join('/');
}

function dirname(id) {
  const slash = id.lastIndexOf('/');
  return slash < 0 ? '' : id.slice(0, slash);
}

function moduleName(path) {
  return path.endsWith('.js') ? path.slice(0, -3) : path;
}

function resolve(request, parentId) {
  if (typeof request !== 'string' || request === '') {
    throw new TypeError('require expects a module path, got ' + String(request));
  }
  if (request.startsWith('./') || request.startsWith('../')) {
    const base = parentId === undefined ? '' : dirname(parentId);
    return moduleName(normalize(base === '' ? request : base + '/' + request));
  }
  return moduleName(normalize(request));
}

function mark(error) {
  try {
    Object.defineProperty(error, named, { value: true });
  } catch (_) {
    // frozen or primitive errors keep their own text
  }
  return error;
}

function notFound(id, parentId) {
  const from = parentId === undefined ? '' : ` (required from '${parentId}')`;
  return mark(new Error(`Cannot find module '${id}'${from}`));
}

function failed(id, error) {
  if (error !== null && typeof error === 'object' && error[named]) return error;
  const text = error instanceof Error ? error.message : String(error);
  const wrapped = new Error(`Error in module '${id}': ${text}`, { cause: error });
  if (error instanceof Error && typeof error.stack === 'string') {
    wrapped.stack = `Error: ${wrapped.message}\n${error.stack}`;
  }
  return mark(wrapped);
}

function load(id, parentId) {
  const cached = cache.get(id);
  if (cached !== undefined) return cached.exports;
  if (!native.exists(id)) throw notFound(id, parentId);
  const file = native.read(id);
  if (file === null) throw notFound(id, parentId);
  // The chunk is named by the loader's debug path (stacks and the debugger show the file read);
  // __filename and __dirname name the module's source within the scripts, so that
  // require(__filename) and require(__dirname + '/x') find what they name.
  const [text, debugpath] = file;
  const filename = id + '.js';
  const module = { id, filename, exports: {}, loaded: false, require: undefined };
  module.require = makeRequire(id);
  cache.set(id, module);
  try {
    const body = native.compile(text, debugpath);
    body.call(module.exports, module.exports, module.require, module, filename, dirname(id));
  } catch (error) {
    cache.delete(id);
    throw failed(id, error);
  }
  module.loaded = true;
  return module.exports;
}

function makeRequire(parentId) {
  const require = (request) => load(resolve(request, parentId), parentId);
  require.resolve = (request) => resolve(request, parentId);
  require.cache = cache;
  return require;
}

export const require = makeRequire(undefined);
