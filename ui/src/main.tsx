// Entry point of the page: styles, then the application shell.
import { render } from 'preact';
import './styles/app.css';
import { App } from './shell/App';

const root = document.getElementById('app');
if (root) render(<App />, root);
