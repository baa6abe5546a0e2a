// console.log, console.warn and console.error write to the engine log (info, warning, error).
import { native } from './native.mjs';

const InfoLevel = 3;
const WarningLevel = 2;
const ErrorLevel = 0;

function text(value) {
  if (typeof value === 'string') return value;
  if (value instanceof Error) return value.stack || String(value);
  if (value !== null && typeof value === 'object') {
    try {
      const json = JSON.stringify(value);
      if (json !== undefined) return json;
    } catch (_) {
      // cyclic or host objects print as their String form
    }
  }
  return String(value);
}

function writer(level) {
  return (...values) => native.log(level, values.map(text).join(' '));
}

export const console = {
  log: writer(InfoLevel),
  info: writer(InfoLevel),
  warn: writer(WarningLevel),
  error: writer(ErrorLevel),
};
