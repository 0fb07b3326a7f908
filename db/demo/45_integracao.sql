-- Demo plant: the order and reclassification messages go to an integration
-- service on this machine (port 8089). With nothing listening there, closing
-- an order fails with "Conexão recusada" and the exchange log keeps the
-- pending attempt; a local service answering {"status":"OK","message":...}
-- lets closings through and fills the log with completed exchanges.
-- The HTTP password is never stored here: the workstation sets
-- PCP_INTEGRACAO_SENHA.
UPDATE norta_mat.integracao_api
   SET url = 'http://127.0.0.1:8089/', usuario = 'pcp'
 WHERE nome = 'BrevantaWebhooks';
