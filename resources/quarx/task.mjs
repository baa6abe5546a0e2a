// Host tasks are thenables: awaiting one waits for the host task and gives its result, or
// throws its error.
import { native } from './native.mjs';

const Task = native.taskClass();

Task.prototype.then = function then(onFulfilled, onRejected) {
  return new Promise((resolve, reject) => this.OnCompleted(resolve, reject)).then(onFulfilled, onRejected);
};

Task.prototype.catch = function (onRejected) {
  return this.then(undefined, onRejected);
};
