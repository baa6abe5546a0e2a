// The environment's first module: gives scripts require, host and console.
import { require } from './require.mjs';
import { host } from './host.mjs';
import { console } from './console.mjs';
import './task.mjs';

Object.defineProperty(globalThis, 'require', { value: require, writable: true, configurable: true });
Object.defineProperty(globalThis, 'host', { value: host, writable: false, configurable: true });
Object.defineProperty(globalThis, 'console', { value: console, writable: true, configurable: true });
delete globalThis.__quarxNative;
