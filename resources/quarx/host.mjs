// `host`: the bound host classes by full name, namespaces as nested objects. A class is looked
// up (and its member table built) the first time a script reads it.
import { native } from './native.mjs';

export const host = {};

function lazy(holder, key, fullName) {
  Object.defineProperty(holder, key, {
    configurable: true,
    enumerable: true,
    get() {
      const value = native.loadType(fullName);
      Object.defineProperty(holder, key, { value, enumerable: true, writable: false, configurable: false });
      return value;
    },
  });
}

for (const fullName of native.typeNames()) {
  const parts = fullName.split('.');
  let holder = host;
  for (let i = 0; i < parts.length - 1; i++) {
    const own = Object.getOwnPropertyDescriptor(holder, parts[i]);
    if (own === undefined) {
      const ns = {};
      Object.defineProperty(holder, parts[i], { value: ns, enumerable: true, writable: false });
      holder = ns;
    } else if ('value' in own) {
      holder = own.value;
    } else {
      holder = holder[parts[i]];  // a class that is also a namespace: members hang on the class
    }
  }
  const last = parts[parts.length - 1];
  if (Object.getOwnPropertyDescriptor(holder, last) === undefined) lazy(holder, last, fullName);
}

// A box for by-reference and out arguments; the member writes the new value back into it.
Object.defineProperty(host, 'ref', { value: (value) => ({ value }), enumerable: false });
